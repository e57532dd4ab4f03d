"""Compares two screenshots of the stage pixel by pixel, with a small tolerance.

    python3 compare_looks.py REFERENCE.png SHOT.png

Exit 0 when they look the same, 1 (with a report) when they do not. Kept rasters of vector art
may sit up to an eighth of a pixel from where exact drawing puts them, which moves the
antialiased edges by a few levels, so a pixel counts as different only past `PIXEL_TOLERANCE`,
and a screen fails when more than a few such pixels gather in one spot, or when the whole screen
drifts on average. A missing or misplaced health bar, tile or glow fails.
"""
import struct
import sys
import zlib

PIXEL_TOLERANCE = 48  # largest difference of one channel (0..255) that still counts as equal
BLOCK = 16  # the screen is judged in squares of this many pixels a side
BLOCK_LIMIT = 12  # differing pixels allowed in one square
MEAN_LIMIT = 0.5  # mean absolute difference over every channel of every pixel


def decode(path):
    """The PNG's pixels as (width, height, bytes per pixel, rows of bytes); 8-bit RGB or RGBA."""
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'FAIL: {path} is not a PNG')
    pos, idat = 8, []
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                sys.exit(f'FAIL: {path}: unexpected PNG format')
        elif kind == b'IDAT':
            idat.append(body)
        pos += 12 + length
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(b''.join(idat))
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + (left + prev[i]) // 2) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def compare(ref_path, shot_path):
    rw, rh, rbpp, ref = decode(ref_path)
    sw, sh, sbpp, shot = decode(shot_path)
    if (rw, rh) != (sw, sh):
        return [f'size {sw}x{sh}, expected {rw}x{rh}']
    total, blocks = 0, {}
    for y in range(rh):
        a, b = ref[y], shot[y]
        if a == b and rbpp == sbpp:
            continue
        for x in range(rw):
            pa, pb = a[x * rbpp:x * rbpp + 3], b[x * sbpp:x * sbpp + 3]
            if pa == pb:
                continue
            diffs = [abs(pa[i] - pb[i]) for i in range(3)]
            total += sum(diffs)
            if max(diffs) > PIXEL_TOLERANCE:
                key = (x // BLOCK, y // BLOCK)
                blocks[key] = blocks.get(key, 0) + 1
    faults = []
    mean = total / (rw * rh * 3)
    if mean > MEAN_LIMIT:
        faults.append(f'mean difference {mean:.3f} per channel (limit {MEAN_LIMIT})')
    bad = sorted((n, key) for key, n in blocks.items() if n > BLOCK_LIMIT)
    for n, (bx, by) in bad[-5:]:
        faults.append(f'{n} pixels differ in the square at ({bx * BLOCK}, {by * BLOCK})')
    return faults


if __name__ == '__main__':
    problems = compare(sys.argv[1], sys.argv[2])
    if problems:
        print(f'FAIL: {sys.argv[2]} does not look like {sys.argv[1]}:')
        for p in problems:
            print('  ' + p)
        sys.exit(1)
