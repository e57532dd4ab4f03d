#!/usr/bin/env python3
"""Checks the campaign's curve on an arena's table (arena.csv): every game ends and nobody is left
with nothing to do, the greedy player's winning times rise band by band, trivial play loses from
the middle on, the tabs make a difference without spells, and stars are earned on the hard tab.

    arena_claims.py ARENA.csv [--report]

Prints one line per broken claim and exits 1 when there is any; --report also prints the
medians it compared. Claims about games the table does not hold (a bot, a tab or a level that
was not played) are skipped, so a narrower arena checks what it covers."""
import csv
import statistics
import sys

# The longest a game may last, the share of games that must end within it (a rare battle of
# two stubborn sides runs longer), and the longest a player may be left with nothing to order.
LONGEST_GAME = 360
ENDED_SHARE = 0.99
LONGEST_HELPLESS = 20
# The greedy player's median time to win on the normal tab: (band, levels, the band's median
# must lie in low-high, each level's median in loosest_low-loosest_high).
BANDS = [
    ("tutorial", range(0, 1), 0, 40, 0, 40),
    ("1-8", range(1, 9), 40, 90, 30, 100),
    ("9-17", range(9, 18), 80, 160, 60, 200),
    ("18-26", range(18, 27), 135, 310, 100, 320),
]
HARDEST = range(24, 27)
RUSH_LOSES_FROM = 17
STARS_AT_MOST = 2 / 3


def load(path):
    rows = list(csv.DictReader(open(path)))
    for r in rows:
        for k in ("level", "seed", "time", "stars", "kills", "losses", "helpless"):
            r[k] = int(r[k])
    return rows


def games(rows, level=None, difficulty=None, bot=None):
    return [r for r in rows if (level is None or r["level"] == level)
            and (difficulty is None or r["difficulty"] == difficulty) and (bot is None or r["bot"] == bot)]


def median_win(rows, level, difficulty, bot):
    times = [r["time"] for r in games(rows, level, difficulty, bot) if r["result"] == "won"]
    return statistics.median(times) if times else None


def most(part, whole):
    return whole > 0 and part * 2 > whole


def check_endings(rows, problems, report):
    late, helpless = [], []
    counted = [r for r in rows if not (r["level"] == 0 and r["bot"] == "idle")]
    for r in rows:
        where = f"level {r['level']} {r['difficulty']} {r['bot']} seed {r['seed']}"
        tutorial_idle = r["level"] == 0 and r["bot"] == "idle"
        if not tutorial_idle and (r["result"] == "open" or r["time"] > LONGEST_GAME):
            late.append(f"{where}: {r['result']} after {r['time']} s")
        if r["helpless"] > LONGEST_HELPLESS:
            problems.append(f"{where}: {r['helpless']} s with nothing to order before the end")
    if counted and len(counted) - len(late) < ENDED_SHARE * len(counted):
        problems.append(f"{len(late)} of {len(counted)} games are not over within {LONGEST_GAME} s: " + "; ".join(late))
    elif late and report:
        print(f"not over within {LONGEST_GAME} s ({len(late)} of {len(counted)}):", "; ".join(late))


def check_curve(rows, problems, report):
    levels = {r["level"] for r in games(rows, difficulty="normal", bot="greedy")}
    if not levels:
        return
    medians = {}
    for level in sorted(levels):
        ones = games(rows, level, "normal", "greedy")
        wins = [r for r in ones if r["result"] == "won"]
        if not most(len(wins), len(ones)):
            problems.append(f"level {level} normal: greedy wins {len(wins)} of {len(ones)}")
            continue
        medians[level] = median_win(rows, level, "normal", "greedy")
    band_medians, band_losses = [], []
    for name, band, low, high, loosest_low, loosest_high in BANDS:
        times = [medians[l] for l in band if l in medians]
        for l in band:
            if l in medians and not loosest_low <= medians[l] <= loosest_high:
                problems.append(f"level {l} normal: greedy wins in {medians[l]:.0f} s, not {loosest_low}-{loosest_high} s")
        if not times:
            continue
        band_median = statistics.median(times)
        if not low <= band_median <= high:
            problems.append(f"normal: band {name} is won in {band_median:.0f} s, not {low}-{high} s")
        band_medians.append((name, band_median))
        losses = [r["losses"] for l in band for r in games(rows, l, "normal", "greedy") if r["result"] == "won"]
        band_losses.append((name, statistics.median(losses)))
    for (a, ta), (b, tb) in zip(band_medians, band_medians[1:]):
        if tb <= ta:
            problems.append(f"normal: band {b} ({tb:.0f} s) is not slower than band {a} ({ta:.0f} s)")
    for (a, la), (b, lb) in zip(band_losses, band_losses[1:]):
        if lb <= la:
            problems.append(f"normal: band {b} loses {lb:.0f} soldiers, no more than band {a} ({la:.0f})")
    # The last three are the hardest: on average slower than the rest of their band (one level's
    # median of three seeds swings too much to rank levels one by one).
    hardest = [medians[l] for l in HARDEST if l in medians]
    rest = [medians[l] for l in range(18, 24) if l in medians]
    if hardest and rest and statistics.mean(hardest) <= statistics.mean(rest):
        problems.append(f"levels 24-26 ({statistics.mean(hardest):.0f} s on average) are not slower than "
                        f"levels 18-23 ({statistics.mean(rest):.0f} s)")
    if report:
        print("greedy normal medians:", {l: medians[l] for l in sorted(medians)})
        print("bands:", band_medians, "losses:", band_losses)


def check_trivial_play(rows, problems):
    for r in games(rows, bot="rush"):
        if r["level"] >= RUSH_LOSES_FROM and r["result"] == "won":
            problems.append(f"level {r['level']} {r['difficulty']} seed {r['seed']}: rush wins in {r['time']} s")
    hard = games(rows, difficulty="hard", bot="nospell")
    late = [r for r in hard if r["level"] >= 18]
    if late and not most(sum(r["result"] != "won" for r in late), len(late)):
        problems.append(f"hard: nospell wins {sum(r['result'] == 'won' for r in late)} of {len(late)} games on 18-26")
    easy = [r for r in games(rows, difficulty="easy", bot="nospell") if r["level"] <= 8]
    if easy and not most(sum(r["result"] == "won" for r in easy), len(easy)):
        problems.append(f"easy: nospell wins only {sum(r['result'] == 'won' for r in easy)} of {len(easy)} games on 0-8")


def check_tabs(rows, problems, report):
    """Without spells, easy and hard must be different battles on most levels."""
    levels = sorted({r["level"] for r in games(rows, bot="nospell")})
    same = []
    for level in levels:
        easy, hard = games(rows, level, "easy", "nospell"), games(rows, level, "hard", "nospell")
        if not easy or not hard:
            continue
        outcome = lambda g: (sum(r["result"] == "won" for r in g), statistics.median(r["time"] for r in g))
        if outcome(easy) == outcome(hard):
            same.append(level)
    compared = [l for l in levels if games(rows, l, "easy", "nospell") and games(rows, l, "hard", "nospell")]
    if compared and not most(len(compared) - len(same), len(compared)):
        problems.append(f"nospell plays the same on easy and hard on levels {same}")
    if report:
        print("levels where nospell's easy and hard agree:", same)


def check_stars(rows, problems, report):
    levels = sorted({r["level"] for r in games(rows, difficulty="hard", bot="greedy")})
    full = [l for l in levels
            if most(sum(r["stars"] == 3 for r in games(rows, l, "hard", "greedy")), len(games(rows, l, "hard", "greedy")))]
    if len(levels) == 27 and len(full) > STARS_AT_MOST * len(levels):
        problems.append(f"hard: greedy earns 3 stars on {len(full)} of {len(levels)} levels: {full}")
    if report:
        print("hard levels with 3 stars for greedy:", full)


def main(argv):
    if len(argv) not in (2, 3) or (len(argv) == 3 and argv[2] != "--report"):
        sys.exit(__doc__)
    rows = load(argv[1])
    report = len(argv) == 3
    problems = []
    check_endings(rows, problems, report)
    check_curve(rows, problems, report)
    check_trivial_play(rows, problems)
    check_tabs(rows, problems, report)
    check_stars(rows, problems, report)
    for p in problems:
        print("FAIL:", p)
    if problems:
        sys.exit(1)
    print(f"ok: {len(rows)} games keep the campaign's curve")


if __name__ == "__main__":
    main(sys.argv)
