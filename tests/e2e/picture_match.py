#!/usr/bin/env python3
# picture_match.py TOOL.ppm PICTURE.ppm: the best share of the picture's pixels, shrunk
# to 30 x 30..32 x 32 the way a stretch picks pixels, found in the tool crop.
import sys
def ppm(path):
    d = open(path, 'rb').read()
    parts = d.split(maxsplit=4)
    w, h = int(parts[1]), int(parts[2])
    px = parts[4][-w * h * 3:]
    return w, h, px
tw, th, tp = ppm(sys.argv[1])
sw, sh, sp = ppm(sys.argv[2])
best = 0.0
for dw in (30, 31, 32):
    for dh in (30, 31, 32):
        pic = [[sp[((y * sh // dh) * sw + x * sw // dw) * 3:((y * sh // dh) * sw + x * sw // dw) * 3 + 3]
                for x in range(dw)] for y in range(dh)]
        for oy in range(th - dh + 1):
            for ox in range(tw - dw + 1):
                same = sum(1 for y in range(dh) for x in range(dw)
                           if tp[((oy + y) * tw + ox + x) * 3:((oy + y) * tw + ox + x) * 3 + 3] == pic[y][x])
                best = max(best, same / (dw * dh))
print(f"{best:.3f}")
