/*
 * Writes typed values as one comma-separated line and reads them back one by one. The file holds
 * neither names nor types, so both sides must make the same calls in the same order. When writing,
 * a text the code page cannot hold does not stop the chain of calls: it is remembered and makes
 * the save fail. When reading, the position only moves forward, number reads go through
 * prochainNombre and then prochainItem, and a single failure flag shared by all the reads stops
 * the later ones.
 */
#include "platform/FichierValeurs.h"

#include "platform/Texte.h"

#include <QFile>
#include <QFileInfo>

#include <cfloat>
#include <cmath>

EcritValeurs& EcritValeurs::texte(const QString& valeur)
{
    QString sansGuillemet = valeur;
    sansGuillemet.replace(QLatin1Char('"'), QLatin1Char('\''));
    // Only the first such text is kept, in its original form, for the message given by enregistre.
    if (m_perdu.isEmpty() && !Texte::estEntierementWindows1252(sansGuillemet))
        m_perdu = valeur;
    ajoute('"' + Texte::versWindows1252(sansGuillemet) + '"');
    return *this;
}

EcritValeurs& EcritValeurs::octet(quint8 valeur)
{
    ajoute(QByteArray::number(valeur));
    return *this;
}

EcritValeurs& EcritValeurs::entier(qint16 valeur)
{
    ajoute(QByteArray::number(valeur));
    return *this;
}

EcritValeurs& EcritValeurs::entierLong(qint32 valeur)
{
    ajoute(QByteArray::number(valeur));
    return *this;
}

EcritValeurs& EcritValeurs::decimal(float valeur)
{
    ajoute(Texte::simpleVersTexte(valeur).toLatin1());
    return *this;
}

// A comma goes before each item but the first: octet(1), entier(-2) and texte("a") give 1,-2,"a".
void EcritValeurs::ajoute(const QByteArray& item)
{
    if (!m_vide)
        m_ligne += ',';
    m_ligne += item;
    m_vide = false;
}

QByteArray EcritValeurs::contenu() const
{
    return m_ligne + "\r\n";
}

bool EcritValeurs::enregistre(const QString& chemin, QString* erreur,
                              const AvantRemplacement& avantRemplacement) const
{
    // The file's code page cannot hold every character: rather than keep a
    // text changed behind the user's back ("?"), the file is not written.
    if (!m_perdu.isEmpty()) {
        if (erreur)
            *erreur = QStringLiteral("Le texte « %1 » contient des caractères que le fichier %2 ne peut pas "
                                     "enregistrer.")
                          .arg(m_perdu, chemin);
        return false;
    }
    return ecritAtomique(chemin, contenu(), erreur, avantRemplacement);
}

bool EcritValeurs::enregistreSiChange(const QString& chemin, QString* erreur) const
{
    // With a lost text the bytes are not the true content, so they are not compared: a match would
    // pass for a success. enregistre then reports the failure.
    if (m_perdu.isEmpty()) {
        const QFileInfo info(chemin);
        const QByteArray octets = contenu();
        // isFile() follows links, hence the separate link test. Comparing sizes first spares
        // reading a file that must differ.
        if (!info.isSymLink() && info.isFile() && info.size() == octets.size()) {
            QFile fichier(chemin);
            if (fichier.open(QIODevice::ReadOnly) && fichier.readAll() == octets)
                return true;
        }
    }
    return enregistre(chemin, erreur);
}

LitValeurs::LitValeurs(QByteArray contenu) : m_contenu(std::move(contenu)) {}

std::optional<LitValeurs> LitValeurs::ouvre(const QString& chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    return LitValeurs(fichier.readAll());
}

qsizetype LitValeurs::passeSeparateur()
{
    const qsizetype taille = m_contenu.size();
    while (m_pos < taille) {
        const char c = m_contenu.at(m_pos);
        if (c == ',' || c == '\r' || c == '\n')
            break;
        ++m_pos;
    }
    // Kept before the separator is stepped over, since the caller cuts its item there; without a
    // separator it is the end of the data. CR LF counts as one separator, otherwise its LF would
    // yield an extra empty item.
    const qsizetype separateur = m_pos;
    if (m_pos < taille) {
        if (m_contenu.at(m_pos) == '\r' && m_pos + 1 < taille && m_contenu.at(m_pos + 1) == '\n')
            ++m_pos;
        ++m_pos;
    }
    return separateur;
}

// Traced on 12, "a,b"x,7 : the first call gives 12 and stops after its comma; the second skips the
// blank, takes a,b between the quotes, then passes over x and the next comma; the third gives 7,
// and a fourth fails.
std::optional<QByteArray> LitValeurs::prochainItem()
{
    if (m_echec)
        return std::nullopt;
    const qsizetype taille = m_contenu.size();
    while (m_pos < taille && (m_contenu.at(m_pos) == ' ' || m_contenu.at(m_pos) == '\t'))
        ++m_pos;
    // An empty item is not a failure as long as data follows: 1,,2 gives 1, an empty item, then 2.
    // After 1, with nothing behind the comma, the second read fails.
    if (m_pos >= taille) {
        m_echec = true;
        return std::nullopt;
    }
    const qsizetype debut = m_pos;
    if (m_contenu.at(debut) == '"') {
        // A text never closed runs to the end of the file.
        qsizetype fin = m_contenu.indexOf('"', debut + 1);
        if (fin < 0)
            fin = taille;
        m_pos = fin < taille ? fin + 1 : taille;
        passeSeparateur();
        return m_contenu.mid(debut + 1, fin - debut - 1);
    }
    const qsizetype fin = passeSeparateur();
    return m_contenu.mid(debut, fin - debut);
}

std::optional<double> LitValeurs::prochainNombre()
{
    const auto item = prochainItem();
    if (!item)
        return std::nullopt;
    return Texte::Val(Texte::depuisWindows1252(*item));
}

bool LitValeurs::texte(QString& champ)
{
    const auto item = prochainItem();
    if (!item)
        return false;
    champ = Texte::depuisWindows1252(*item);
    return true;
}

namespace {

// Ends the reader's work on a value that does not fit: 40000 read as a qint16 sets the flag and
// leaves the field alone. The callers' && skips this step when there was no item, the flag being
// set by then.
template <class T> bool prendValeur(std::optional<T> valeur, T& champ, bool& echec)
{
    if (!valeur) {
        echec = true;
        return false;
    }
    champ = *valeur;
    return true;
}

} // namespace

bool LitValeurs::octet(quint8& champ)
{
    const auto nombre = prochainNombre();
    return nombre && prendValeur(Texte::versOctet(*nombre), champ, m_echec);
}

bool LitValeurs::entier(qint16& champ)
{
    const auto nombre = prochainNombre();
    return nombre && prendValeur(Texte::versEntier(*nombre), champ, m_echec);
}

bool LitValeurs::entierLong(qint32& champ)
{
    const auto nombre = prochainNombre();
    return nombre && prendValeur(Texte::versLong(*nombre), champ, m_echec);
}

bool LitValeurs::decimal(float& champ)
{
    const auto nombre = prochainNombre();
    if (!nombre)
        return false;
    // The range is tested on the double, before narrowing, because converting a value beyond
    // float's range is undefined: 1e39 fails here, while 0.1 is simply rounded to the nearest
    // float.
    if (!std::isfinite(*nombre) || std::fabs(*nombre) > FLT_MAX) {
        m_echec = true;
        return false;
    }
    champ = static_cast<float>(*nombre);
    return true;
}
