// Header rows of any content drawn on the recording target as the printer,
// the main window and the preview, then painted as the screen and the paper
// paint them: texts of any characters, sizes and indents of any value.

#include "app/Programme.h"
#include "platform/CibleEnregistrement.h"
#include "platform/Texte.h"
#include "render/ImprimeEntete.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Answers at once with Annuler or an empty text, so that no input can leave the run waiting for a
// user.
class SansDialogue : public Dialogues
{
public:
    Reponse message(const QString&, Icone, Boutons, Reponse) override { return Reponse::Annuler; }
    QString saisie(const QString&, const QString&, const QString&) override { return {}; }
    QString choisitDossier(const QString&, const QString&) override { return {}; }
    QString ouvreFichier(const QString&, const QString&, const QString&) override { return {}; }
    QString enregistreFichier(const QString&, const QString&, const QString&) override { return {}; }
};

// Takes what it is asked from the input, zeros past its end.
class Lecteur
{
public:
    // Keeps the pointer without copying the bytes: the input must outlive the reader.
    Lecteur(const std::uint8_t* d, std::size_t n) : m_d(d), m_n(n) {}
    bool fini() const { return m_pos >= m_n; }
    std::uint8_t octet() { return m_pos < m_n ? m_d[m_pos++] : 0; }
    double reel()
    {
        // Mostly the values that break things, else any 8 bytes.
        static const double remarquables[] = {
            0,      1,       -1,      10,    0.5,
            3.5e38, -3.5e38, FLT_MAX, 1e308, std::numeric_limits<double>::infinity(),
            32767,  -32768,  1e-300};
        const std::uint8_t choix = octet();
        // 200 of the 256 byte values pick from the table of 13: 27 % 13 is 1 and gives 1. The 56
        // others read eight raw bytes.
        if (choix < 200)
            return remarquables[choix % (sizeof remarquables / sizeof remarquables[0])];
        double v = 0;
        std::uint8_t b[8] = {};
        for (std::uint8_t& x : b)
            x = octet();
        std::memcpy(&v, b, sizeof v);
        return std::isnan(v) ? 0 : v; // the database stores no NaN
    }
    QVariant texte()
    {
        // One byte chooses the kind: a multiple of 8 gives null, an odd value UTF-8, another even
        // value Windows-1252. So 16 is null, 3 is UTF-8 and 2 is Windows-1252.
        const std::uint8_t genre = octet();
        if (genre % 8 == 0)
            return QVariant(); // a null field
        // From 0 to 47 bytes, fewer when the input runs out. Length 0 gives an empty text, which
        // is not the null field above.
        const int longueur = octet() % 48;
        QByteArray octets;
        for (int i = 0; i < longueur && !fini(); ++i)
            octets.append(static_cast<char>(octet()));
        return genre % 2 ? QString::fromUtf8(octets) : Texte::depuisWindows1252(octets);
    }

private:
    const std::uint8_t* m_d;
    std::size_t m_n;
    std::size_t m_pos = 0;
};

// In memory where the system offers it: the rows are written afresh for
// every input.
QString modeleDossier()
{
    const QString memoire = QStringLiteral("/dev/shm");
    return QDir(memoire).exists() ? memoire + QStringLiteral("/kelvora-fuzz-XXXXXX") : QString();
}

// Members are destroyed in reverse order: the programme goes before the dialogs it was given and
// before the folder that holds its database.
struct Banc
{
    QTemporaryDir dossier{modeleDossier()};
    SansDialogue dialogues;
    std::unique_ptr<Programme> programme;
};

// Set up once by the initialiser and shared by all inputs, so each input must first replace what
// the one before left.
Banc* banc = nullptr;

void peint(const CibleEnregistrement& cible)
{
    // All the pages are painted over the same picture. Its pixels are not examined: only the
    // painting itself is exercised.
    QImage image(210, 297, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter peintre(&image);
    for (const QList<OperationDessin>& page : cible.pages())
        for (const OperationDessin& op : page)
            peintOperation(peintre, op, 1.0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Must precede the application object, which reads the variable when it chooses its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because it must live as long as the process, not just this call.
    static QGuiApplication application(*argc, *argv);
    banc = new Banc;
    const QString repMedecin = banc->dossier.filePath(QStringLiteral("DR A"));
    QDir().mkpath(repMedecin);
    const QString base = repMedecin + QStringLiteral("/Ordo.mdb");
    QFile::copy(QStringLiteral(MODELE_ORDO), base);
    // QFile::copy also copies the permissions, and ouvre refuses a database it cannot write.
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    banc->programme = std::make_unique<Programme>(banc->dialogues);
    Programme& p = *banc->programme;
    p.Chemins.RepBase = banc->dossier.path();
    p.Chemins.RepMedecin = repMedecin;
    if (!p.BaseOrdo.ouvre(base))
        std::abort();
    p.PctLogo = QImage(4, 4, QImage::Format_RGB32);
    p.PctLogo.fill(Qt::red);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    Programme& p = *banc->programme;
    Lecteur l(donnees, taille);
    Options& o = p.Options;
    o.OrdreEntete = l.octet() % 3;
    o.LogoActif = l.octet() % 2;
    o.CoteLogo = l.octet() % 3;
    // Two bytes cover the whole qint16 range, negative sizes and offsets included.
    o.LargeurLogo = static_cast<qint16>(l.octet() | (l.octet() << 8));
    o.HauteurLogo = static_cast<qint16>(l.octet() | (l.octet() << 8));
    o.DecalageXLogo = static_cast<qint16>(l.octet() | (l.octet() << 8));
    o.DecalageYLogo = static_cast<qint16>(l.octet() | (l.octet() << 8));
    const double margeGauche = l.reel();
    const double margeHaute = l.reel();
    // Converting a double beyond float's range is undefined, so infinity or 1e308 is brought to
    // FLT_MAX first.
    p.Marges.MargeGaucheEntete =
        static_cast<float>(std::clamp(margeGauche, -double(FLT_MAX), double(FLT_MAX)));
    p.Marges.MargeHaute = static_cast<float>(std::clamp(margeHaute, -double(FLT_MAX), double(FLT_MAX)));

    BaseDonnees& b = p.BaseOrdo;
    if (!b.lieTable(QStringLiteral("Entete")))
        std::abort();
    // Removes the rows of the input before. supprime only marks the current row and leaves the
    // position on it, so suivant is still needed to reach the next.
    for (b.premier(); !b.finDesLignes(); b.suivant())
        b.supprime();
    // At most 24 rows, which bounds the time one input can take.
    for (int rang = 0; rang < 24 && !l.fini(); ++rang) {
        const std::uint8_t numero = l.octet();
        // 255 gives a null number, the other bytes 0 to 25: 30 becomes 4.
        const QVariant n = numero == 255 ? QVariant() : QVariant(numero % 26);
        const QVariant texte = l.texte();
        const QVariant police = l.texte();
        const double taillePolice = l.reel();
        const std::uint8_t drapeaux = l.octet();
        const double retrait = l.reel();
        if (!b.ajoute())
            std::abort();
        b.ecritChamp(0, n);
        b.ecritChamp(1, texte);
        b.ecritChamp(2, police);
        b.ecritChamp(3, taillePolice);
        // Three bits fill fields 4, 5 and 6: the value 5 sets the first and the last.
        b.ecritChamp(4, (drapeaux & 1) != 0);
        b.ecritChamp(5, (drapeaux & 2) != 0);
        b.ecritChamp(6, (drapeaux & 4) != 0);
        b.ecritChamp(7, retrait);
        b.enregistre();
    }

    for (auto identite :
         {CibleEnregistrement::Identite::Imprimante, CibleEnregistrement::Identite::FenetrePrincipale,
          CibleEnregistrement::Identite::Autre}) {
        // The main window at its size on the screen (its gradient is one
        // line a pixel), the paper and the preview at the printer's.
        const bool fenetre = identite == CibleEnregistrement::Identite::FenetrePrincipale;
        // Millimetres per pixel: about 0.265 at 96 dots an inch and 0.042 at 600. The window's 577
        // x 364 pixels thus make about 152.7 x 96.3 mm.
        const double pixel = fenetre ? 25.4 / 96 : 25.4 / 600;
        const QSizeF zone = fenetre ? QSizeF(577 * pixel, 364 * pixel) : QSizeF(210, 297);
        CibleEnregistrement cible(zone, pixel, CibleEnregistrement::Mesure::Polices);
        cible.setIdentite(identite);
        ImprimeEntete(p, cible);
        peint(cible);
    }
    return 0;
}
