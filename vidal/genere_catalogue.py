#!/usr/bin/env python3
"""Builds the stand-in's drug catalogue (a SQLite file) from the public drug
database snapshot: products, packs with their CIP codes and prices, the
substances as common names, the generic groups. What the snapshot lacks (page
and market codes, documents and monograph pages, interaction couples, the
expiry date) is made up here, always the same way for the same input.

    genere_catalogue.py SOURCE SORTIE [--produits CIS,CIS,...]

SOURCE holds the four xz files; SORTIE is the catalogue file to write, the
the monograph pages held inside it. With
--produits, only those products and the other members of their generic groups
are kept (the small catalogues of the tests)."""

import argparse
import html
import lzma
import os
import sqlite3
import sys

FICHIERS = ("CIS_bdpm.txt.xz", "CIS_CIP_bdpm.txt.xz", "CIS_COMPO_bdpm.txt.xz", "CIS_GENER_bdpm.txt.xz")

# 2035-06-30 00:00 UTC
EXPIRATION = 2066774400
VERSION = "2021.01 (catalogue de remplacement)"

# Page codes, by product number: 2 is a code no page filter asks for.
PAGES = (0, 1, 6, 0, 3, 4, 5, 7, 0, 2, 1, 6)

# Document kinds: 0 Mono, 1 Iris, 2 Saumon, 3 VDF, 4 Mono supp, 5 Mono thera,
# 6 RCP, 7.. others. 23 is a kind the program has no name for.
JEUX_DOCUMENTS = (
    (0, 6, 1),          # a monograph
    (4, 9),             # only a "Mono supp"
    (),                 # no document
    (6, 3),             # documents, none a monograph
    (2, 6),             # "Saumon"
    tuple([6, 1, 3, 23, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 6, 3, 1, 0, 9, 10]),  # the monograph 18th of 20
    (5, 0, 6),          # "Mono thera" first
)
GENRES_MONOGRAPHIE = (0, 2, 4, 5)

# Couples of substances that interact: severity, risk, precaution. Texts hold
# line feeds, CR LF and sentences on purpose.
COUPLES_CHOISIS = (
    ("SIMVASTATINE", "CLARITHROMYCINE", 3,
     "Risque majoré d'effets indésirables (concentration-dépendants)\r\nà type de rhabdomyolyse.",
     "Utiliser une autre statine. Ou suspendre le traitement."),
    ("WARFARINE SODIQUE", "ACIDE ACÉTYLSALICYLIQUE", 2,
     "Majoration du risque hémorragique,\nnotamment en cas d'antécédent d'ulcère.",
     "Contrôle plus fréquent de l'INR. Adaptation de la posologie."),
    ("IBUPROFÈNE", "LITHIUM", 2,
     "Augmentation de la lithémie pouvant atteindre des valeurs toxiques.",
     ""),
    ("AMIODARONE (CHLORHYDRATE D')", "SIMVASTATINE", 1,
     "Risque majoré d'effets indésirables à type de rhabdomyolyse.",
     "Ne pas dépasser la posologie de 20 mg/j de simvastatine.\nSurveillance clinique."),
    ("PARACÉTAMOL", "WARFARINE SODIQUE", 0,
     "Risque d'augmentation de l'effet de l'anticoagulant oral aux doses maximales.",
     "Contrôle de l'INR."),
    ("IBUPROFÈNE", "ACIDE ACÉTYLSALICYLIQUE", 7,
     "Majoration du risque ulcérogène et hémorragique digestif.",
     "Prudence."),
    ("MÉTHOTREXATE", "ACIDE ACÉTYLSALICYLIQUE", 3,
     "Majoration de la toxicité, notamment hématologique, du méthotrexate.",
     "Contrôle hebdomadaire de l'hémogramme.\r\nSurveillance de la fonction rénale."),
)


def lignes(source, nom):
    with lzma.open(os.path.join(source, nom), "rt", encoding="utf-8", errors="replace", newline="") as f:
        for ligne in f:
            ligne = ligne.rstrip("\r\n")
            if ligne:
                yield ligne.split("\t")


def prix(texte):
    """ "1,004,42" is 1004.42; empty is no price."""
    texte = texte.strip()
    if not texte:
        return None
    entier, _, decimales = texte.rpartition(",")
    try:
        return float(entier.replace(",", "").replace(" ", "") + "." + decimales) if entier else float(decimales)
    except ValueError:
        return None


def marche(declaration, valeur_prix):
    if "suspension" in declaration:
        return 3
    if declaration.startswith("Arrêt"):
        return 2
    if "arrêt" in declaration:
        return 1
    # Commercialised without a public price: a hospital pack.
    return 0 if valeur_prix is not None else 5


def cle_recherche(nom):
    # Searches ignore the case of plain letters only.
    return "".join(c.upper() if "a" <= c <= "z" else c for c in nom)


def lit_source(source, choisis):
    produits = {}
    for champs in lignes(source, FICHIERS[0]):
        produits[int(champs[0])] = champs[1].strip()
    groupes = {}
    membres = []
    for champs in lignes(source, FICHIERS[3]):
        groupe, cis = int(champs[0]), int(champs[2])
        groupes[groupe] = champs[1].strip()
        membres.append((groupe, cis, int(champs[4]) if champs[4].strip().isdigit() else 0))
    if choisis is not None:
        gardes = set(c for c in choisis if c in produits)
        manquants = [c for c in choisis if c not in produits]
        if manquants:
            sys.exit("genere_catalogue: produits inconnus : %s" % manquants)
        groupes_choisis = set(g for g, c, _ in membres if c in gardes)
        gardes |= set(c for g, c, _ in membres if g in groupes_choisis)
        produits = {c: n for c, n in produits.items() if c in gardes}
    membres = [(g, c, r) for g, c, r in membres if c in produits]
    groupes = {g: l for g, l in groupes.items() if any(m[0] == g for m in membres)}

    paquets = []
    for champs in lignes(source, FICHIERS[1]):
        cis = int(champs[0])
        if cis not in produits:
            continue
        champs += [""] * (13 - len(champs))
        valeur = prix(champs[10])
        paquets.append((int(champs[1]), champs[6].strip(), champs[2].strip(), cis, valeur,
                        marche(champs[4], valeur)))

    # The common name of each link: the therapeutic fraction when there is one.
    substances = {}
    for champs in lignes(source, FICHIERS[2]):
        cis = int(champs[0])
        if cis not in produits or len(champs) < 8:
            continue
        lien = (champs[7].strip(), champs[1].strip())
        nom = champs[3].strip()
        liens = substances.setdefault(cis, {})
        if lien not in liens or champs[6].strip() == "FT":
            liens[lien] = nom
    return produits, paquets, substances, groupes, membres


def ecrit(sortie, produits, paquets, substances, groupes, membres):
    if os.path.exists(sortie):
        os.remove(sortie)
    base = sqlite3.connect(sortie)
    base.executescript("""
        PRAGMA journal_mode = OFF;
        PRAGMA synchronous = OFF;
        CREATE TABLE meta (cle TEXT PRIMARY KEY, valeur TEXT);
        CREATE TABLE produits (id INTEGER PRIMARY KEY, nom TEXT NOT NULL, dci INTEGER, page INTEGER NOT NULL);
        CREATE TABLE paquets (id INTEGER PRIMARY KEY, cip TEXT NOT NULL, cip_nombre INTEGER, nom TEXT NOT NULL, cle TEXT NOT NULL,
                              produit INTEGER NOT NULL, prix REAL, page INTEGER NOT NULL, marche INTEGER NOT NULL);
        CREATE TABLE documents (paquet INTEGER NOT NULL, rang INTEGER NOT NULL, type INTEGER NOT NULL, url TEXT NOT NULL,
                                PRIMARY KEY (paquet, rang)) WITHOUT ROWID;
        CREATE TABLE dci (id INTEGER PRIMARY KEY, nom TEXT NOT NULL);
        CREATE TABLE substances (id INTEGER PRIMARY KEY, nom TEXT NOT NULL UNIQUE);
        CREATE TABLE produit_substances (produit INTEGER NOT NULL, substance INTEGER NOT NULL,
                                         PRIMARY KEY (produit, substance)) WITHOUT ROWID;
        CREATE TABLE groupes (id INTEGER PRIMARY KEY, libelle TEXT NOT NULL);
        CREATE TABLE groupe_produits (groupe INTEGER NOT NULL, produit INTEGER NOT NULL, rang INTEGER NOT NULL,
                                      PRIMARY KEY (groupe, produit)) WITHOUT ROWID;
        CREATE TABLE monographies (url TEXT PRIMARY KEY, page TEXT NOT NULL) WITHOUT ROWID;
        CREATE TABLE interactions (substance_a INTEGER NOT NULL, substance_b INTEGER NOT NULL, severite INTEGER NOT NULL,
                                   risque TEXT NOT NULL, precaution TEXT NOT NULL,
                                   PRIMARY KEY (substance_a, substance_b)) WITHOUT ROWID;
    """)
    base.executemany("INSERT INTO meta VALUES (?, ?)",
                     (("version", VERSION), ("expiration", str(EXPIRATION))))

    # Substances and common names.
    noms_substances = sorted(set(n for liens in substances.values() for n in liens.values()))
    id_substance = {n: i + 1 for i, n in enumerate(noms_substances)}
    base.executemany("INSERT INTO substances VALUES (?, ?)", ((i, n) for n, i in id_substance.items()))
    id_dci = {}
    dci_produit = {}
    for cis in sorted(substances):
        parts = []
        for nom in (substances[cis][l] for l in sorted(substances[cis])):
            if nom.lower() not in parts:
                parts.append(nom.lower())
        # Some common names mark their last part with a star.
        if len(parts) > 1 and cis % 2 == 0:
            parts[-1] += "*"
        nom = ";".join(parts)
        dci_produit[cis] = id_dci.setdefault(nom, len(id_dci) + 1)
        base.executemany("INSERT OR IGNORE INTO produit_substances VALUES (?, ?)",
                         ((cis, id_substance[n]) for n in substances[cis].values()))
    base.executemany("INSERT INTO dci VALUES (?, ?)", ((i, n) for n, i in id_dci.items()))

    page_produit = {cis: PAGES[cis % len(PAGES)] for cis in produits}
    base.executemany("INSERT INTO produits VALUES (?, ?, ?, ?)",
                     ((cis, nom, dci_produit.get(cis), page_produit[cis]) for cis, nom in produits.items()))

    # Packs: named after their product; some codes made to begin with a zero.
    documents = []
    avec_monographie = set()
    lignes_paquets = []
    for cip7, cip13, libelle, cis, valeur, code_marche in paquets:
        if cip7 % 11 == 0 and len(cip13) == 13:
            cip13 = "0" + cip13[1:]
        nom = produits[cis] + " - " + libelle if libelle else produits[cis]
        lignes_paquets.append((cip7, cip13, int(cip13) if cip13.isdigit() else None, nom, cle_recherche(nom), cis, valeur, page_produit[cis], code_marche))
        for rang, genre in enumerate(JEUX_DOCUMENTS[cip7 % len(JEUX_DOCUMENTS)]):
            if genre in GENRES_MONOGRAPHIE:
                url = "Monographies/%d.html" % cis
                avec_monographie.add(cis)
            else:
                url = "Monographies/document-%d.html" % genre
            documents.append((cip7, rang, genre, url))
    base.executemany("INSERT INTO paquets VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", lignes_paquets)
    base.executemany("INSERT INTO documents VALUES (?, ?, ?, ?)", documents)

    base.executemany("INSERT INTO groupes VALUES (?, ?)", groupes.items())
    base.executemany("INSERT OR IGNORE INTO groupe_produits VALUES (?, ?, ?)", membres)

    # Interactions: the chosen couples, then one a substance to fill the check.
    couples = {}
    for a, b, severite, risque, precaution in COUPLES_CHOISIS:
        if a in id_substance and b in id_substance:
            couples[(id_substance[a], id_substance[b])] = (severite, risque, precaution)
    n = len(noms_substances)
    for k in range(n if n > 20 else 0):
        a, b = k + 1, (k * 7 + 3) % n + 1
        if a == b or (a, b) in couples or (b, a) in couples:
            continue
        couples[(a, b)] = (k % 4, "Risque d'interaction entre %s et %s." % (noms_substances[a - 1], noms_substances[b - 1]),
                           "Surveillance clinique. Adapter la posologie." if k % 5 else "")
    base.executemany("INSERT INTO interactions VALUES (?, ?, ?, ?, ?)",
                     ((a, b) + v for (a, b), v in couples.items()))

    # Monograph pages, and one page for each other kind of document: the
    # library writes them out as local files when they are asked for.
    prix_paquets = {}
    for cip7, cip13, libelle, cis, valeur, code_marche in paquets:
        prix_paquets.setdefault(cis, []).append((libelle, valeur))
    for cis in avec_monographie:
        presentations = "".join(
            "<li>%s%s</li>" % (html.escape(l), "" if v is None else (" : %.2f €" % v).replace(".", ","))
            for l, v in prix_paquets.get(cis, []))
        composition = ", ".join(html.escape(n.lower()) for n in substances.get(cis, {}).values()) or "non renseignée"
        page = ("<html><head><meta charset=\"utf-8\"><title>%s</title></head><body>"
                "<h2>%s</h2><p><b>Composition :</b> %s</p><p><b>Présentations :</b></p><ul>%s</ul>"
                "</body></html>\n") % (html.escape(produits[cis]), html.escape(produits[cis]), composition, presentations)
        base.execute("INSERT INTO monographies VALUES (?, ?)", ("Monographies/%d.html" % cis, page))
    for genre in set(g for jeu in JEUX_DOCUMENTS for g in jeu) - set(GENRES_MONOGRAPHIE):
        base.execute("INSERT INTO monographies VALUES (?, ?)", ("Monographies/document-%d.html" % genre,
                     "<html><body><p>Document de type %d.</p></body></html>\n" % genre))

    base.executescript("""
        CREATE INDEX paquets_cle ON paquets (cle);
        CREATE INDEX paquets_cip ON paquets (cip_nombre);
        CREATE INDEX paquets_produit ON paquets (produit);
        CREATE INDEX groupe_produits_produit ON groupe_produits (produit);
        CREATE INDEX interactions_b ON interactions (substance_b);
    """)
    base.commit()
    base.close()



def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("source")
    arguments.add_argument("sortie")
    arguments.add_argument("--produits", default=None)
    a = arguments.parse_args()
    for nom in FICHIERS:
        if not os.path.isfile(os.path.join(a.source, nom)):
            sys.exit("genere_catalogue: fichier manquant : %s" % os.path.join(a.source, nom))
    choisis = [int(c) for c in a.produits.split(",")] if a.produits else None
    temporaire = a.sortie + ".tmp"
    ecrit(temporaire, *lit_source(a.source, choisis))
    # Whole or not at all: a build stopped half-way leaves no catalogue.
    os.replace(temporaire, a.sortie)


if __name__ == "__main__":
    main()
