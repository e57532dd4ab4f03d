#!/usr/bin/env python3
"""Turns the arena's dumps into its tables: one row a game (CSV and Markdown), and a summary
per level and difficulty of each bot's wins, median time to the end and losses (Markdown)."""
import csv
import json
import statistics
import sys

FIELDS = ["level", "difficulty", "bot", "seed", "result", "time", "stars", "kills", "losses", "harborsLost", "helpless"]


def row(level, difficulty, bot, seed, dump, seconds):
    b = dump.get("bot") or {}
    battle = dump.get("battle") or {}
    over = bool(b.get("over"))
    won = over and bool(b.get("won"))
    stars = b.get("stars", 0) if won else 0
    return {
        "level": level, "difficulty": difficulty, "bot": bot, "seed": seed,
        "result": "won" if won else ("lost" if over else "open"),
        "time": b.get("endClock") if over else seconds,
        "stars": stars, "kills": battle.get("kill", 0), "losses": battle.get("loss", 0),
        "harborsLost": b.get("harborsLost", 0),
        # The longest stretch, in whole seconds, in which the player had nothing to order.
        "helpless": int(b.get("helplessMs", 0) // 1000),
    }


def summary(rows):
    """Per level and difficulty, per bot: wins/games, median time of the wins, median losses."""
    bots = sorted({r["bot"] for r in rows})
    keys = sorted({(r["level"], r["difficulty"]) for r in rows},
                  key=lambda k: (k[0], ["easy", "normal", "hard"].index(k[1]) if k[1] in ("easy", "normal", "hard") else 9))
    lines = ["| level | difficulty | " + " | ".join(f"{b} won | {b} time | {b} lost soldiers" for b in bots) + " |",
             "|---|---|" + "---|---|---|" * len(bots)]
    for level, difficulty in keys:
        cells = []
        for b in bots:
            games = [r for r in rows if (r["level"], r["difficulty"], r["bot"]) == (level, difficulty, b)]
            wins = [r for r in games if r["result"] == "won"]
            ended = [r for r in games if r["result"] != "open"]
            times = [r["time"] for r in (wins if b != "idle" else ended)]
            cells += [f"{len(wins)}/{len(games)}",
                      f"{statistics.median(times):.0f}" if times else "-",
                      f"{statistics.median([r['losses'] for r in games]):.0f}" if games else "-"]
        lines.append(f"| {level} | {difficulty} | " + " | ".join(cells) + " |")
    return lines


def main(games_file, dump_dir, seconds, csv_path, md_path):
    seconds = int(seconds)
    rows = []
    for line in open(games_file):
        level, difficulty, bot, seed = line.split()
        name = f"L{level}-{difficulty}-{bot}-s{seed}"
        with open(f"{dump_dir}/{name}.json") as f:
            rows.append(row(int(level), difficulty, bot, int(seed), json.load(f), seconds))
    with open(csv_path, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=FIELDS)
        w.writeheader()
        w.writerows(rows)
    with open(md_path, "w") as f:
        f.write("# Arena\n\nTimes are seconds of game time: for idle the median time to its loss, for the others "
                "the median time of their wins. \"won\" counts wins of the games played; \"lost soldiers\" is "
                "the median over all games.\n\n")
        f.write("\n".join(summary(rows)) + "\n\n## Games\n\n")
        f.write("| " + " | ".join(FIELDS) + " |\n|" + "---|" * len(FIELDS) + "\n")
        for r in rows:
            f.write("| " + " | ".join(str(r[k]) for k in FIELDS) + " |\n")


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit("usage: arena_table.py GAMES DUMPS SECONDS OUT.csv OUT.md")
    main(*sys.argv[1:])
