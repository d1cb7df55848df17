/*
 * Stores a canvas as JPEG data; reading back needs the byte count saving reported.
 */
#pragma once
class CFile; class IDib;
int Jpeg_SaveToFile(CFile*, IDib*, int, int*);
int Jpeg_ReadFromFile(CFile*, int, IDib*);
