"""What the checks of a build folder's batches share: the sources of a batch, and a source's text
without its comments and literals."""
import re


def batch_members(unity_file):
    """The sources a batch file includes, in its order."""
    with open(unity_file, encoding='utf-8') as batch:
        return [line.split('"')[1] for line in batch if line.startswith('#include "')]


def strip_comments_and_strings(text):
    """The text with its comments removed and its string and character literals emptied."""
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return re.sub(r"'(?:\\.|[^'\\\n])'", "''", text)
