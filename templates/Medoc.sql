-- Medoc.mdb: the drug-and-patient database of a working base.
--
-- The program never creates, alters or drops a table: this file is the
-- schema. It reads and writes every column by its position, so a new version
-- may add columns at the end of a table but never move one.
--
-- Types as the Jet engine had them: Text and Memo -> TEXT; Byte, Integer,
-- Long -> INTEGER; Single, Double -> REAL; Yes/No -> INTEGER holding -1 or 0.
-- No column holds a date: birth dates are texts as typed.
-- A key that the database gives is an INTEGER PRIMARY KEY AUTOINCREMENT, so
-- that a key is never given twice, even after the last row was deleted.
-- Stored order is rowid order; new rows always come last.

-- The doctor's own drug list.
CREATE TABLE BddMed (
    num INTEGER PRIMARY KEY AUTOINCREMENT,
    Reserve1 INTEGER DEFAULT 0,
    Reserve2 INTEGER DEFAULT 0,
    Indications TEXT,
    Posologie TEXT,
    NomMed TEXT
);

-- Default posology of a VIDAL pack, one row per CIP code.
CREATE TABLE Vidal (
    CIP TEXT,
    Posologie TEXT
);

-- The personal pharmacy.
CREATE TABLE Biblio (
    Titre TEXT,
    Posologie TEXT
);

-- The VIDAL packs already put on a prescription.
CREATE TABLE MedUtile (
    CIP TEXT
);

-- Stored patients.
CREATE TABLE Patients (
    "Index" INTEGER PRIMARY KEY AUTOINCREMENT,
    CivilitePatient TEXT,
    NomSeulPatient TEXT,
    NaissancePatient TEXT,
    PoidsPatient TEXT,
    PrecautionsPatient TEXT,
    NotesPatient TEXT,
    AntecedentsPatient TEXT,
    AdressePatient TEXT,
    TelephonePatient TEXT,
    Telephone2Patient TEXT
);

-- Memorised prescriptions: one row each.
CREATE TABLE ListeOrdos (
    Titre TEXT,
    NomPatient TEXT,
    OrdoALD INTEGER,
    Datenais TEXT
);

-- Memorised prescriptions: one row per line, in the order of the lines.
-- IdProduit defaults to 0, the value the upgrade gives a key it cannot read.
CREATE TABLE OrdoEnr (
    Titre TEXT,
    TexteLigne TEXT,
    Posologie TEXT,
    Zone INTEGER,
    Patient TEXT,
    Datenais TEXT,
    IdProduit INTEGER DEFAULT 0,
    CleValide INTEGER
);
