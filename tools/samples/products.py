#!/usr/bin/env python3
"""Writes the products database of the product sample label (share/stikora/Samples/Products.db)."""
import os
import sqlite3
import sys

NAMES = [
    "Apple juice 1 l", "Orange juice 1 l", "Sparkling water 0.5 l", "Still water 1.5 l", "Coffee beans 500 g",
    "Green tea 20 bags", "Black tea 25 bags", "Dark chocolate 100 g", "Milk chocolate 100 g", "Oat biscuits 200 g",
    "Rice crackers 120 g", "Basmati rice 1 kg", "Spaghetti 500 g", "Penne 500 g", "Tomato sauce 400 g",
    "Olive oil 0.75 l", "Sunflower oil 1 l", "Sea salt 500 g", "Black pepper 50 g", "Honey 250 g",
    "Strawberry jam 340 g", "Peanut butter 350 g", "Cornflakes 375 g", "Muesli 750 g", "Canned tuna 160 g",
    "Chickpeas 400 g", "Red lentils 500 g", "Coconut milk 400 ml", "Soy sauce 150 ml", "Mustard 200 ml",
    "Ketchup 500 ml", "Paper towels 4 rolls", "Dish soap 500 ml", "Hand soap 300 ml", "Laundry powder 1 kg",
    "Batteries AA 4 pcs",
]


def ean13(first12):
    total = sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(first12))
    return first12 + str((10 - total % 10) % 10)


def main(path):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE Products (Sku TEXT PRIMARY KEY, Name TEXT NOT NULL, Ean TEXT NOT NULL,"
               " Price REAL NOT NULL, Qty INTEGER NOT NULL)")
    for i, name in enumerate(NAMES):
        db.execute("INSERT INTO Products VALUES (?, ?, ?, ?, ?)",
                   ("SKU-%04d" % (1001 + i), name, ean13("40012345%04d" % (i + 1)), round(0.99 + i * 0.37, 2),
                    (i * 7) % 5 + 1))
    db.commit()
    db.close()


if __name__ == "__main__":
    main(sys.argv[1])
