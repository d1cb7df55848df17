// Everything of platform_base in one include: the Win32 value types and the MFC-style classes
// (strings, collections, files, archives, registry, time, resources, prompts, threads).
#pragma once

#include <base/WinTypes.h>
#include <base/Geometry.h>
#include <base/String.h>
#include <base/Archive.h>
#include <base/Collections.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/FileFind.h>
#include <base/GlobalMemory.h>
#include <base/MemFile.h>
#include <base/Path.h>
#include <base/ProfileStore.h>
#include <base/Prompt.h>
#include <base/Registry.h>
#include <base/Resource.h>
#include <base/StdioFile.h>
#include <base/Thread.h>
#include <base/Time.h>
#include <base/TimeSpan.h>
#include <base/WinError.h>
#include <base/Cursor.h>
