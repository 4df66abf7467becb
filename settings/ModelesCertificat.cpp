/*
 * Keeps each certificate template as two files sharing a base name, and supplies the editor's text
 * transforms and the storing of its font. Saving and deleting put the name through refusNom before
 * they touch the disk; reading does not, and answers an unusable file with an empty result or
 * default settings. The two shifts both cut the text with lignesRelues, so they agree on what a
 * line is. Nothing is kept between calls: the folder, the name or the database comes in with each
 * one.
 */
#include "settings/ModelesCertificat.h"

#include "platform/BaseDonnees.h"
#include "platform/Dossiers.h"
#include "platform/FichierLignes.h"
#include "platform/FichierValeurs.h"
#include "platform/Texte.h"

#include <QDir>
#include <QFile>

namespace ModelesCertificat {

namespace {

const QString CRLF = QStringLiteral("\r\n");
// refusNom reserves the same base name in its own literal, so the two must change together.
const QString Remise = QStringLiteral("tmp.txt");

QString chemin(const QString& dossier, const QString& nom, const char* extension)
{
    return Dossiers::joint(dossier, nom + QLatin1String(extension));
}

QString soulignes()
{
    return QString(85, QLatin1Char('_'));
}

} // namespace

QStringList liste(const QString& dossier)
{
    QStringList noms;
    const QStringList fichiers =
        QDir(dossier).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name);
    // The folder filter ignores letter case but this test does not: "A.TXT" is left out, because
    // chemin would later look for "A.txt". The 4 characters chopped are the extension.
    for (const QString& f : fichiers)
        if (f.compare(Remise, Qt::CaseInsensitive) != 0 && f.endsWith(QLatin1String(".txt")))
            noms.append(f.chopped(4));
    return noms;
}

QString refusNom(const QString& nom)
{
    if (nom.trimmed().isEmpty())
        return QStringLiteral("Donnez un nom au modèle.");
    if (!Dossiers::nomAcceptable(nom))
        return QStringLiteral("Le nom \"%1\" ne peut pas nommer un modèle : il ne doit contenir ni "
                              "\"/\", ni \"\\\", ni aucun des caractères <>:\"|?*, et seulement des "
                              "caractères de l'alphabet occidental.")
            .arg(nom);
    // Saved under this name, a template would land on the hand-over file wherever file names
    // ignore case, and liste would never show it.
    if (nom.compare(QLatin1String("Tmp"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Le nom \"%1\" est réservé au certificat en cours : choisissez un autre nom.")
            .arg(nom);
    // Testing with ".txt" covers the settings file too, since ".cfg" has the same length.
    if (!Dossiers::nomTientSurDisque(nom + QStringLiteral(".txt")) || nom.size() > 150)
        return QStringLiteral("Le nom du modèle est trop long : 150 caractères au plus.");
    return {};
}

std::optional<QString> litTexte(const QString& dossier, const QString& nom)
{
    return FichierLignes::litTout(chemin(dossier, nom, ".txt"));
}

Reglage litReglage(const QString& dossier, const QString& nom, bool* repare)
{
    if (repare)
        *repare = false;
    Reglage r;
    const QString fichier = chemin(dossier, nom, ".cfg");
    std::optional<LitValeurs> l = LitValeurs::ouvre(fichier);
    if (!l)
        return r;
    // Read into a local, so a file without a readable number leaves the result at no shift, not
    // ALD.
    float decalage = 0;
    if (!l->decimal(decalage))
        return r;
    r.DecalageCertificat = decalage;
    quint8 ald = 0;
    if (l->octet(ald)) {
        // Any byte other than 1 counts as not ALD, so the flag returned is only ever 0 or 1.
        r.CertificatALD = ald == 1 ? 1 : 0;
        return r;
    }
    // An older template: its shift alone, to which the ALD flag is added.
    EcritValeurs().decimal(decalage).entier(0).enregistre(fichier);
    if (repare)
        *repare = true;
    return r;
}

bool enregistre(const QString& dossier, const QString& nom, const QString& texte, const Reglage& reglage,
                QString* erreur, const AvantRemplacement& avantRemplacement)
{
    const QString refus = refusNom(nom);
    if (!refus.isEmpty()) {
        if (erreur)
            *erreur = refus;
        return false;
    }
    // Checked before anything is written, so a refused text leaves the existing template as it
    // was.
    if (!Texte::estEntierementWindows1252(texte)) {
        if (erreur)
            *erreur = QStringLiteral("Le texte contient des caractères que le modèle ne peut pas garder "
                                     "(hors de l'alphabet occidental).");
        return false;
    }
    if (!Dossiers::creeDossier(dossier, erreur))
        return false;
    // The text and its settings are one template: a crash during the save
    // must not leave the new text with the old shift or the reverse.
    return ecritEnsembleAtomique(
        {{chemin(dossier, nom, ".txt"), EcritLignes().texte(texte).contenu()},
         {chemin(dossier, nom, ".cfg"),
          EcritValeurs().decimal(reglage.DecalageCertificat).octet(reglage.CertificatALD).contenu()}},
        erreur, avantRemplacement);
}

bool supprime(const QString& dossier, const QString& nom, QString* erreur)
{
    const QString refus = refusNom(nom);
    if (!refus.isEmpty()) {
        if (erreur)
            *erreur = refus;
        return false;
    }
    // The result of this removal is not tested: liste goes by the ".txt" files, so the text alone
    // decides whether the template still exists. A text already missing counts as deleted.
    QFile::remove(chemin(dossier, nom, ".cfg"));
    QFile texte(chemin(dossier, nom, ".txt"));
    if (texte.exists() && !texte.remove()) {
        if (erreur)
            *erreur = QStringLiteral("Impossible de supprimer %1 : %2")
                          .arg(QDir::toNativeSeparators(texte.fileName()), texte.errorString());
        return false;
    }
    return true;
}

// The line end before the closing rule is a lone LF, so lignesRelues sees three lines here, not
// four: the bracketed line and the closing rule shift as one.
QString enteteALD()
{
    return soulignes() + CRLF + QString(12, QLatin1Char(' ')) +
           QStringLiteral("Prescriptions relatives au traitement de l'affection de longue durée reconnue "
                          "(liste ou hors liste)") +
           CRLF + QString(62, QLatin1Char(' ')) + QStringLiteral("( AFFECTION* EXONERANTE* )") +
           QLatin1Char('\n') + soulignes();
}

QString piedALD()
{
    return soulignes() + CRLF + QString(37, QLatin1Char(' ')) +
           QStringLiteral("Prescriptions SANS RAPPORT avec l'affection de longue durée") + CRLF +
           QString(60, QLatin1Char(' ')) + QStringLiteral("( MALADIES* INTERCURRENTES* )") +
           QLatin1Char('\n') + soulignes();
}

QString texteALD(const QString& entete, const QString& pied)
{
    // The first of the five line ends closes the header's last rule, which leaves four empty lines
    // to type in between the blocks.
    return entete + CRLF.repeated(5) + pied + CRLF;
}

QStringList lignesRelues(const QString& texte)
{
    // Split on the text itself, so that no character is lost to the code page.
    QStringList lignes;
    QString ligne;
    // The loop stores a line only on meeting a CR, so without this ending the last line would be
    // lost. "a" gives one line; "a" with its own CR LF gives "a" and an empty line.
    const QString t = texte + CRLF;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != QLatin1Char('\r')) {
            ligne += t[i];
            continue;
        }
        lignes.append(ligne);
        ligne.clear();
        if (i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
            ++i;
    }
    return lignes;
}

// A text already ending with CR LF gains a last line of two blanks, from the empty line read back.
QString decaleDroite(const QString& texte)
{
    QString sortie;
    for (const QString& ligne : lignesRelues(texte))
        sortie += QStringLiteral("  ") + ligne + CRLF;
    return sortie;
}

std::optional<QString> decaleGauche(const QString& texte)
{
    QStringList lignes = lignesRelues(texte);
    // Every line is tested before any is cut, so the shift is all or nothing; a single leading
    // blank is enough to refuse it.
    for (const QString& ligne : lignes)
        if (!ligne.isEmpty() && !ligne.startsWith(QLatin1String("  ")))
            return std::nullopt;
    // Kept, this line would add one more empty line at each shift of a text ending in CR LF. An
    // empty text thus gives an empty string, not a refusal.
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    QString sortie;
    for (const QString& ligne : lignes)
        sortie += ligne.mid(2) + CRLF;
    return sortie;
}

QString texteRemis(const QString& texte)
{
    return Texte::RTrim(texte);
}

// The separators stay when a style is off, so bold alone gives "(Arial  9  G    )".
QString descriptionPolice(const StylePolice& police)
{
    const QString deux = QStringLiteral("  ");
    return QLatin1Char('(') + police.NomPolice + deux + Texte::decimalEcran(police.TaillePolice) + deux +
           (police.GrasPolice ? QStringLiteral("G") : QString()) + deux +
           (police.ItaliquePolice ? QStringLiteral("I") : QString()) + deux +
           (police.SoulignePolice ? QStringLiteral("U") : QString()) + QLatin1Char(')');
}

bool enregistrePolice(BaseDonnees& base, const StylePolice& police, QString* erreur)
{
    return base.enTransaction(
        [&base, &police](QString* e) {
            if (!base.lieTable(QStringLiteral("Certificat"), e) || !base.rafraichit(e))
                return false;
            // Clearing all rows first means the table ends with exactly one, whether it held none
            // or several.
            for (base.premier(); !base.finDesLignes(); base.suivant())
                if (!base.supprime(e))
                    return false;
            // Fields go by position: name, size, bold, italic, underline, the last three as 0 or
            // 1. The chain stops at the first failing step, and its false fails the whole
            // transaction.
            return base.ajoute(e) && base.ecritChamp(0, police.NomPolice, e) &&
                   base.ecritChamp(1, police.TaillePolice, e) &&
                   base.ecritChamp(2, police.GrasPolice ? 1 : 0, e) &&
                   base.ecritChamp(3, police.ItaliquePolice ? 1 : 0, e) &&
                   base.ecritChamp(4, police.SoulignePolice ? 1 : 0, e) && base.enregistre(e);
        },
        erreur);
}

} // namespace ModelesCertificat
