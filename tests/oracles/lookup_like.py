"""Golden vectors for the lookup combo box's incremental filter: which rows
of a list keep a typed ASCII prefix, by SQLite's LIKE 'prefix%' with "%",
"_" and the escape character escaped.

Lines: "N <id> <name>" for each list row (ids 1..), then "P <prefix>" and
"R <ids>" (space-separated, ascending; empty when none) for each prefix.
"""

import random
import sqlite3

rng = random.Random(45)
heads = ["Al", "al", "Bo", "Ca", "ca", "De", "Ed", "Fa", "Ga", "Ha", "a_", "a%", "A\\",
         "Пе", "Ан", "Ол", "Ив"]
tails = "abcdefghijklmnoprstuvy_%"
names = []
for i in range(600):
    name = rng.choice(heads) + "".join(rng.choice(tails) for _ in range(rng.randint(0, 6)))
    names.append(name)

db = sqlite3.connect(":memory:")
db.execute("CREATE TABLE list (id INTEGER PRIMARY KEY, name TEXT)")
db.executemany("INSERT INTO list VALUES (?, ?)", [(i + 1, n) for i, n in enumerate(names)])

prefixes = ["a", "A", "al", "AL", "alb", "a_", "a%", "a\\", "b", "bo", "c", "ca_", "de", "ed",
            "fa", "ga", "gaz", "h", "ha%", "x", "_", "%", "al_", "CA", "cab"]

print("# " + __doc__.strip().splitlines()[0])
for i, n in enumerate(names):
    print("N", i + 1, n)
for p in prefixes:
    pattern = p.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_") + "%"
    ids = [r[0] for r in db.execute(
        "SELECT id FROM list WHERE name LIKE ? ESCAPE '\\' ORDER BY id", (pattern,))]
    print("P", p)
    print("R", " ".join(str(i) for i in ids))
