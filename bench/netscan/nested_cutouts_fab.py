#!/usr/bin/env python3
"""Writes a FATF board for the mask step's figures: N two-pin parts 5 inches apart on a diagonal and
one board-sized soldermask polygon with K concentric square cut-outs round its middle, each holding
the smaller ones, reaching 80 % of the way to the board's edge.

    bench/netscan/nested_cutouts_fab.py N K > board.fab
    build/bin/cad_import_command --format <FATF reader> board.fab
"""
import sys


def wrapped(text, width=1500):
    """The statement's text broken after a comma once a line passes the width."""
    lines, start = [], 0
    while len(text) - start > width:
        cut = text.index(",", start + width) + 1
        lines.append(text[start:cut])
        start = cut
    lines.append(text[start:])
    return "\n".join(lines)


def square(c, h):
    return f"(({c - h},{c - h}),({c + h},{c - h}),({c + h},{c + h}),({c - h},{c + h}))"


def main():
    parts, cutouts = int(sys.argv[1]), int(sys.argv[2])
    far = parts * 5000 + 1000
    middle = parts * 5000 // 2
    reach = 0.8 * (far - middle)
    out = [":FABMASTER FATF REV 11.1;", ":UNITS =1/1000 INCH;", ":LAYER_NAMES",
           "1,TOP,TOP,2,ELECTRICAL;", "2,BOTTOM,BOTTOM,1,ELECTRICAL;", "3,SM_TOP,TOP,0,MASKING;",
           "4,SM_BOT,BOTTOM,0,MASKING;", ":EOD", ":LAYER_SETS", '1,"top",(1);', ":EOD", ":PAD_SYMBOLS",
           "1,P_ROUND,(60);", ":EOD", ":PAD_STACKS", '1,"smd",0,N,((1,1));', ":EOD", ":PACKAGES",
           '1,TWO,0,0,0,(PINS,(1,"1",0,0,T),(2,"2",100,0,T)),(1,PAD,(1,(0,0)),2,PAD,(1,(100,0)));',
           ":EOD", ":PARTS"]
    out += [f"{i + 1},U{i},,TWO,{i * 5000},{i * 5000},0,T;" for i in range(parts)]
    out += [f"{parts + 1},Z,,TWO,-50000,-50000,0,T;", ":EOD", ":NETS", f"1,GND,,(({parts + 1},1));", ":EOD",
            ":LAYERS"]
    windows = "".join(f",WINDOW,{square(middle, round(k * (reach / cutouts)))}" for k in range(1, cutouts + 1))
    outline = f"((-1000,-1000),({far},-1000),({far},{far}),(-1000,{far})"
    out.append(wrapped(f"0,LAYER,(3,(POLYGON,{outline}{windows})));"))
    out += [":EOD", ":EOF"]
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
