#!/usr/bin/env python3
"""Writes gwFilterSqlVectors.txt: random filter criteria over random rows (nulls
included) and the rows SQLite selects with the same criteria as a WHERE
clause.

The criteria are evaluated with two-valued conditions: a condition on a null
value is false (the filter's ignore-null option), so every condition goes to
SQLite as coalesce((condition), 0); a blank test goes as IS NULL / IS NOT NULL.
LIKE is case-sensitive (case_sensitive_like on).

File format, one item a line, fields separated by single blanks:
  ROW id A B C          (null for a null value; A integer, B text, C real)
  CASE                  a criteria follows, preorder:
  L junction count      a list (0 AND, 1 OR, 2 NOT AND, 3 NOT OR)
  C field kind value    a condition; value: i:5  s:ab%  r:1.5  n  or
                        a:<value>,<value>,... for between and in-list
  TEXT <filter text>    what the criteria compose as filter text
  IDS id id ...         the rows SQLite selects
Run from this folder: python3 gwFilterSqlVectors.py"""
import random
import sqlite3

FIELDS = ["A", "B", "C"]
LETTERS = "abc"
JUNCTIONS = ["AND", "OR", "AND", "OR"]


def random_scalar(rng, field):
    if field == "A":
        return ("i", rng.randint(-3, 3))
    if field == "B":
        return ("s", "".join(rng.choice(LETTERS) for _ in range(rng.randint(0, 3))))
    return ("r", rng.choice([-1.5, -0.5, 0.5, 1.5, 2.5]))


def random_pattern(rng):
    return "".join(rng.choice(LETTERS + "%_") for _ in range(rng.randint(0, 4)))


def sql_literal(value):
    kind, v = value
    if kind == "s":
        return "'" + v.replace("'", "''") + "'"
    return str(v)


def code(value):
    kind, v = value
    return "%s:%s" % (kind, v)


def random_condition(rng):
    field = rng.choice(FIELDS)
    kind = rng.choice([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 34, 35])
    if kind in (6, 7):
        field = "B"
    if kind in (6, 7):
        value = ("s", random_pattern(rng))
        word = "LIKE" if kind == 6 else "NOT LIKE"
        text = "%s %s %s" % (field, word, sql_literal(value))
        return ("C %s %d %s" % (field, kind, code(value)), text, "coalesce((%s), 0)" % text)
    if kind in (8, 9):
        low, high = random_scalar(rng, field), random_scalar(rng, field)
        word = "BETWEEN" if kind == 8 else "NOT BETWEEN"
        text = "%s %s %s AND %s" % (field, word, sql_literal(low), sql_literal(high))
        return ("C %s %d a:%s,%s" % (field, kind, code(low), code(high)), text,
                "coalesce((%s), 0)" % text)
    if kind in (10, 11):
        items = [random_scalar(rng, field) for _ in range(rng.randint(1, 3))]
        word = "IN" if kind == 10 else "NOT IN"
        text = "%s %s (%s)" % (field, word, ", ".join(sql_literal(v) for v in items))
        return ("C %s %d a:%s" % (field, kind, ",".join(code(v) for v in items)), text,
                "coalesce((%s), 0)" % text)
    if kind in (34, 35):
        text = "%s %s NULL" % (field, "=" if kind == 34 else "<>")
        sql = "%s IS %sNULL" % (field, "" if kind == 34 else "NOT ")
        return ("C %s %d n" % (field, kind), text, sql)
    value = random_scalar(rng, field)
    word = ["=", "<>", "<", "<=", ">", ">="][kind]
    text = "%s %s %s" % (field, word, sql_literal(value))
    return ("C %s %d %s" % (field, kind, code(value)), text, "coalesce((%s), 0)" % text)


def random_list(rng, depth):
    junction = rng.randint(0, 3)
    count = rng.randint(1, 3)
    lines = []
    texts = []
    sqls = []
    for _ in range(count):
        if depth < 2 and rng.random() < 0.3:
            child_lines, text, sql = random_list(rng, depth + 1)
        else:
            line, text, sql = random_condition(rng)
            child_lines = [line]
        lines.extend(child_lines)
        if text:
            texts.append("(" + text + ")")
            sqls.append("(" + sql + ")")
    text = (" %s " % JUNCTIONS[junction]).join(texts)
    sql = (" %s " % JUNCTIONS[junction]).join(sqls)
    if text and junction >= 2:
        text = "NOT (" + text + ")"
        sql = "NOT (" + sql + ")"
    return ["L %d %d" % (junction, count)] + lines, text, sql


def main():
    rng = random.Random(20261212)
    db = sqlite3.connect(":memory:")
    db.execute("PRAGMA case_sensitive_like = ON")
    db.execute("CREATE TABLE t (id INTEGER, A INTEGER, B TEXT, C REAL)")
    rows = []
    for row_id in range(60):
        row = [row_id]
        for field in FIELDS:
            row.append(None if rng.random() < 0.2 else random_scalar(rng, field)[1])
        rows.append(row)
        db.execute("INSERT INTO t VALUES (?, ?, ?, ?)", row)
    out = []
    for row in rows:
        out.append("ROW " + " ".join("null" if v is None else str(v) for v in row))
    for _ in range(400):
        lines, text, sql = random_list(rng, 0)
        where = sql if sql else "1"
        ids = [r[0] for r in db.execute("SELECT id FROM t WHERE %s ORDER BY id" % where)]
        out.append("CASE")
        out.extend(lines)
        out.append("TEXT " + text)
        out.append("IDS " + " ".join(str(i) for i in ids))
    with open("gwFilterSqlVectors.txt", "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
