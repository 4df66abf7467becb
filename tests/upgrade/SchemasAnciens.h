#pragma once

// Layouts that earlier versions of the program wrote.
namespace SchemasAnciens {

// A middle layout of the drug-and-patient database: patients in it, pack
// codes as texts in the product key column.
inline constexpr const char* MedocMilieu = R"(
CREATE TABLE BddMed (num INTEGER PRIMARY KEY, Reserve1 INTEGER, Reserve2 INTEGER, Indications TEXT,
                     Posologie TEXT, NomMed TEXT);
CREATE TABLE Vidal (CIP TEXT, Posologie TEXT);
CREATE TABLE Biblio (Titre TEXT, Posologie TEXT);
CREATE TABLE MedUtile (CIP TEXT);
CREATE TABLE ListeOrdos (Titre TEXT, NomPatient TEXT, OrdoALD INTEGER, Datenais TEXT);
CREATE TABLE OrdoEnr (Titre TEXT, TexteLigne TEXT, Posologie TEXT, Zone INTEGER, Patient TEXT, Datenais TEXT,
                      IdProduit TEXT, CleValide INTEGER);
CREATE TABLE Patients ("Index" INTEGER PRIMARY KEY, CivilitePatient TEXT, NomSeulPatient TEXT,
                       NaissancePatient TEXT, PoidsPatient TEXT, PrecautionsPatient TEXT, NotesPatient TEXT,
                       AntecedentsPatient TEXT, AdressePatient TEXT, TelephonePatient TEXT,
                       Telephone2Patient TEXT);
)";
;

// A doctor's database with the header colour and the certificate font.
inline constexpr const char* OrdoMilieu = R"(
CREATE TABLE Entete (NumLigne INTEGER, Texte TEXT, NomPolice TEXT, TaillePolice REAL, GrasPolice INTEGER,
                     ItaliquePolice INTEGER, SoulignePolice INTEGER, Retrait INTEGER);
CREATE TABLE CouleurPET (CouleurEntete INTEGER);
CREATE TABLE Certificat (NomPolice TEXT, TaillePolice REAL, GrasPolice INTEGER, ItaliquePolice INTEGER,
                         SoulignePolice INTEGER);
CREATE TABLE Misenpage (NumLigne INTEGER, NomPolice TEXT, TaillePolice REAL, GrasPolice INTEGER,
                        ItaliquePolice INTEGER, SoulignePolice INTEGER);
)";

} // namespace SchemasAnciens
