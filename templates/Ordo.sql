-- Ordo.mdb: one doctor's database (header, print fonts, certificate font).
--
-- The program never creates, alters or drops a table: this file is the
-- schema. Columns are read and written by position.
--
-- Types as the Jet engine had them: Text -> TEXT; Byte, Integer, Long ->
-- INTEGER; Single -> REAL; Yes/No -> INTEGER holding -1 or 0, never null
-- (hence the defaults). Stored order is rowid order.
-- Every table is delivered empty: the editors write the rows.

-- The 24 header rows, stored in the order 0..23. Rows added by the upgrade
-- rely on the defaults of columns 4 to 7.
CREATE TABLE Entete (
    NumLigne INTEGER,
    Texte TEXT,
    NomPolice TEXT,
    TaillePolice REAL,
    GrasPolice INTEGER DEFAULT 0,
    ItaliquePolice INTEGER DEFAULT 0,
    SoulignePolice INTEGER DEFAULT 0,
    Retrait INTEGER DEFAULT 0
);

-- The header ink, one row: an RGB colour.
CREATE TABLE CouleurPET (
    CouleurEntete INTEGER
);

-- The two print fonts: row 0 drug titles, row 1 posologies.
CREATE TABLE Misenpage (
    NumLigne INTEGER,
    NomPolice TEXT,
    TaillePolice REAL,
    GrasPolice INTEGER DEFAULT 0,
    ItaliquePolice INTEGER DEFAULT 0,
    SoulignePolice INTEGER DEFAULT 0
);

-- The certificate font, one row. The flags are numbers 0 or 1, not Yes/No.
CREATE TABLE Certificat (
    NomPolice TEXT,
    TaillePolice REAL,
    GrasPolice INTEGER,
    ItaliquePolice INTEGER,
    SoulignePolice INTEGER
);
