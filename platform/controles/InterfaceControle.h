#pragma once

// What a control library and its host share, and nothing else: the libraries
// link Qt and this header only. Header-only on purpose, so that both sides
// compile the same definitions. Nothing here throws: every failure crosses
// the boundary as a StatutControle.

#include "platform/controles/CouleursControle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QVariant>

class QWidget;

enum class StatutControle : qint32 {
    Ok = 0,
    MembreInconnu = 1,           // no property or method under that dispatch id
    TypeIncorrect = 2,           // the value does not convert to the member's type
    ValeurRefusee = 3,           // the member refuses the value
    LectureSeule = 4,            // a property without a put
    ClasseInconnue = 5,          // no class under that ProgID or class id
    BibliothequeIntrouvable = 6, // the library cannot be loaded or lacks an entry point
    EchecEnregistrement = 7,     // the registration file cannot be read or written
    Echec = 8,
};

inline QString texteStatut(StatutControle statut)
{
    switch (statut) {
    case StatutControle::Ok:
        return QStringLiteral("Opération réussie.");
    case StatutControle::MembreInconnu:
        return QStringLiteral("Propriété ou méthode inconnue.");
    case StatutControle::TypeIncorrect:
        return QStringLiteral("Type de valeur incorrect.");
    case StatutControle::ValeurRefusee:
        return QStringLiteral("Valeur refusée.");
    case StatutControle::LectureSeule:
        return QStringLiteral("Propriété en lecture seule.");
    case StatutControle::ClasseInconnue:
        return QStringLiteral("Classe de contrôle inconnue.");
    case StatutControle::BibliothequeIntrouvable:
        return QStringLiteral("Bibliothèque de contrôles introuvable.");
    case StatutControle::EchecEnregistrement:
        return QStringLiteral("Fichier d'enregistrement des contrôles inaccessible.");
    case StatutControle::Echec:
        break;
    }
    return QStringLiteral("Echec.");
}

// --- Values at the dispatch boundary ---
namespace ValeurControle {

constexpr qint32 Vrai = -1;
constexpr qint32 Faux = 0;

inline QVariant booleen(bool valeur)
{
    return QVariant(valeur ? Vrai : Faux);
}

// Any non-zero number counts as True, whatever the caller's idea of True.
inline bool versBooleen(const QVariant& valeur, bool& resultat)
{
    if (valeur.typeId() == QMetaType::Bool) {
        resultat = valeur.toBool();
        return true;
    }
    bool ok = false;
    const double n = valeur.toDouble(&ok);
    if (!ok || valeur.typeId() == QMetaType::QString)
        return false;
    resultat = n != 0.0;
    return true;
}

inline bool versNombre(const QVariant& valeur, double& resultat)
{
    if (valeur.typeId() == QMetaType::Bool) {
        resultat = valeur.toBool() ? Vrai : Faux;
        return true;
    }
    bool ok = false;
    resultat = valeur.toDouble(&ok);
    return ok;
}

inline bool versTexte(const QVariant& valeur, QString& resultat)
{
    if (!valeur.isValid() || !valeur.canConvert<QString>())
        return false;
    resultat = valeur.toString();
    return true;
}

} // namespace ValeurControle

// --- Property bag: the stored settings of one control ---
// Ordered entries; a name may repeat. The n-th read of a name returns its n-th
// entry, or its last one once they run out (a single stored "Shape" feeds both
// of the button's shapes); a name never stored reads as the default.
class SacProprietes
{
public:
    struct Entree
    {
        QString nom;
        QVariant valeur;
    };

    QVariant lit(const QString& nom, const QVariant& defaut)
    {
        const QString cle = nom.toLower();
        const int rang = m_lectures.value(cle, 0);
        m_lectures[cle] = rang + 1;
        int vu = 0;
        const Entree* derniere = nullptr;
        for (const Entree& e : m_entrees) {
            if (e.nom.compare(nom, Qt::CaseInsensitive) != 0)
                continue;
            if (vu++ == rang)
                return e.valeur;
            derniere = &e;
        }
        return derniere ? derniere->valeur : defaut;
    }

    // A value equal to its default is not stored, so a stored set holds only
    // what differs from the defaults.
    void ecrit(const QString& nom, const QVariant& valeur, const QVariant& defaut)
    {
        if (!egales(valeur, defaut))
            ajoute(nom, valeur);
    }

    // Appends whatever the value.
    void ajoute(const QString& nom, const QVariant& valeur) { m_entrees.append({nom, valeur}); }

    const QList<Entree>& entrees() const { return m_entrees; }
    int nombre(const QString& nom) const
    {
        int n = 0;
        for (const Entree& e : m_entrees)
            n += e.nom.compare(nom, Qt::CaseInsensitive) == 0 ? 1 : 0;
        return n;
    }
    void recommenceLecture() { m_lectures.clear(); }

    // Numbers compare as numbers (True as -1) and texts as texts, whatever the
    // types they came in; a number and a numeric text compare as numbers.
    static bool egales(const QVariant& a, const QVariant& b)
    {
        const bool texteA = a.typeId() == QMetaType::QString;
        const bool texteB = b.typeId() == QMetaType::QString;
        if (texteA && texteB)
            return a.toString() == b.toString();
        double na = 0, nb = 0;
        if (estNombre(a) || estNombre(b)) {
            if (ValeurControle::versNombre(a, na) && ValeurControle::versNombre(b, nb))
                return na == nb;
            return false;
        }
        return a == b;
    }

private:
    static bool estNombre(const QVariant& v)
    {
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
        }
    }

    QList<Entree> m_entrees;
    QHash<QString, int> m_lectures;
};

// --- What the host gives a control ---

// The control's place on its container.
class SiteControle
{
public:
    virtual ~SiteControle() = default;
    // The container's background colour (&H00BBGGRR or a system colour) and font.
    virtual quint32 couleurFondAmbiante() const = 0;
    virtual QFont policeAmbiante() const = 0;
    // Sent by the control as the last step of every successful assignment,
    // with the property's own name.
    virtual void notifieProprieteModifiee(const QString& nom) = 0;
    // Asks the container to give the control this width in pixels, its
    // height kept (the label's AutoSize). False when the host cannot.
    virtual bool changeLargeur(int pixels) { return false; }
};

// Where the control raises its events. Arguments go by reference: the mouse
// events let the host change them.
class RecepteurEvenements
{
public:
    virtual ~RecepteurEvenements() = default;
    virtual void evenement(qint32 id, QVariantList& arguments) = 0;
};

// --- What a control gives its host ---

// One control. Deleting it removes its surface too; the host deletes it before
// the container that holds the surface goes.
class InstanceControle
{
public:
    virtual ~InstanceControle() = default;

    // The widget the control draws on, a child of the container it was created in.
    virtual QWidget* surface() = 0;

    // Given once, before anything else; both outlive the instance.
    virtual void installeSite(SiteControle* site, RecepteurEvenements* recepteur) = 0;

    // Exactly one of these two runs after installeSite: a control newly placed,
    // or a control made from its stored settings.
    virtual StatutControle initProprietes() = 0;
    virtual StatutControle litProprietes(SacProprietes& sac) = 0;
    virtual StatutControle ecritProprietes(SacProprietes& sac) = 0;

    // Get and put of a property, call of a method, by dispatch identifier.
    // Booleans go out as -1 or 0 and come in as any number (non-zero is True).
    virtual StatutControle lit(qint32 id, QVariant& valeur) = 0;
    virtual StatutControle ecrit(qint32 id, const QVariant& valeur) = 0;
    virtual StatutControle appelle(qint32 id, const QVariantList& arguments, QVariant& resultat) = 0;
};

// A control's property page, as a designer shows it: it is given the selected
// controls, shows the first one, and applies its values to that one.
class PageProprietes
{
public:
    virtual ~PageProprietes() = default;
    virtual QWidget* surface() = 0;
    virtual QString titre() const = 0;
    virtual StatutControle selectionChangee(const QList<InstanceControle*>& selection) = 0;
    virtual StatutControle appliqueModifications() = 0;
    // The flag that enables the designer's Apply.
    virtual bool modifiee() const = 0;
};

// Made by the library's DllGetClassObject; lives as long as the library.
// A control class makes instances, a property page class makes pages.
class FabriqueControle
{
public:
    virtual ~FabriqueControle() = default;
    virtual StatutControle creeInstance(QWidget* conteneur, InstanceControle** instance) = 0;
    virtual StatutControle creePage(QWidget* parent, PageProprietes** page)
    {
        *page = nullptr;
        return StatutControle::ClasseInconnue;
    }
};

// --- Entry points every control library exports ---
// Paths are UTF-8. Each returns a StatutControle as a 32-bit integer.
extern "C" {
// Writes the library's classes into the registration file, under the path the
// host loaded the library from.
typedef qint32 (*FonctionDllRegisterServer)(const char* fichierEnregistrement,
                                            const char* cheminBibliotheque);
typedef qint32 (*FonctionDllUnregisterServer)(const char* fichierEnregistrement);
// The factory of the class whose identifier ("{...}") is given.
typedef qint32 (*FonctionDllGetClassObject)(const char* idClasse, FabriqueControle** fabrique);
// Ok when no instance of the library is alive.
typedef qint32 (*FonctionDllCanUnloadNow)();
}

namespace PointsEntreeControle {
constexpr const char* DllRegisterServer = "DllRegisterServer";
constexpr const char* DllUnregisterServer = "DllUnregisterServer";
constexpr const char* DllGetClassObject = "DllGetClassObject";
constexpr const char* DllCanUnloadNow = "DllCanUnloadNow";
} // namespace PointsEntreeControle

// --- The two control classes the program uses ---
namespace ClassesControles {
constexpr const char* ProgIdBouton = "Tarvex.Bouton_QV_XP";
constexpr const char* IdClasseBouton = "{6B2F1A93-4C7D-4E28-9A1B-3D5E7F902C41}";
// The button's own property page, the first of its pages.
constexpr const char* IdClassePageBouton = "{C3D95E20-7A41-4B8F-9E62-0F4B8A1D73E5}";
constexpr const char* ProgIdEtiquette = "Lumaro.Etiquette_QV";
constexpr const char* IdClasseEtiquette = "{A84C3E17-2B9F-4D60-8E35-F1C07B6D2A98}";
// The label's own property page, the first of its pages.
constexpr const char* IdClassePageEtiquette = "{5E0B7D42-91C6-4A3F-B8D2-6C14E9A07F35}";
} // namespace ClassesControles

// Dispatch identifiers of the button's properties and methods.
namespace IdBouton {
constexpr qint32 BackColor = 0x68030010;
constexpr qint32 ForeColor = 0x6803000F;
constexpr qint32 Enabled = 0x6803000E;
constexpr qint32 Font = -512;
constexpr qint32 hwnd = 0x6803000D;
constexpr qint32 MouseIcon = 0x6803000C;
constexpr qint32 MousePointer = 0x6803000B;
constexpr qint32 Picture = 0x6803000A;
constexpr qint32 Stretch = 0x68030009;
constexpr qint32 Caption = 0x68030008;
constexpr qint32 ToolTipText = 0x68030007;
constexpr qint32 FontBold = 0x68030006;
constexpr qint32 FontItalic = 0x68030005;
constexpr qint32 Shape = 0x68030004;
constexpr qint32 Style = 0x68030003;
constexpr qint32 BorderStyle = 0x68030002;
constexpr qint32 FillColor = 0x68030001;
constexpr qint32 Focus = 0x68030000;
constexpr qint32 Boutons_SetState = 0x6003001A;
constexpr qint32 ShowAboutBox = -552;
constexpr qint32 SetFocus = 0x60030028;
constexpr qint32 ChangeStyle = 0x60030029;
} // namespace IdBouton

namespace EvenementBouton {
constexpr qint32 Resize = 1;
constexpr qint32 Click = 2;
constexpr qint32 MouseDown = 3;
constexpr qint32 MouseMove = 4;
constexpr qint32 MouseUp = 5;
} // namespace EvenementBouton

// Dispatch identifiers of the label's properties: 0x68030000 + n.
namespace IdEtiquette {
constexpr qint32 Enabled = 0x68030000 + 22;
constexpr qint32 MouseIcon = 0x68030000 + 21;
constexpr qint32 MousePointer = 0x68030000 + 20;
constexpr qint32 ToolTipText = 0x68030000 + 19;
constexpr qint32 hwnd = 0x68030000 + 18;
constexpr qint32 BackColor = 0x68030000 + 17;
constexpr qint32 BorderStyle = 0x68030000 + 16;
constexpr qint32 BordColSombre = 0x68030000 + 15;
constexpr qint32 Bord1ColClair = 0x68030000 + 14;
constexpr qint32 Bord2ColClair = 0x68030000 + 13;
constexpr qint32 BorderWidth = 0x68030000 + 12;
constexpr qint32 Caption = 0x68030000 + 11;
constexpr qint32 Font = 0x68030000 + 10;
constexpr qint32 ForeColor = 0x68030000 + 9;
constexpr qint32 FillColor = 0x68030000 + 8;
constexpr qint32 Alignment = 0x68030000 + 7;
constexpr qint32 FontItalic = 0x68030000 + 6;
constexpr qint32 FontBold = 0x68030000 + 5;
constexpr qint32 Marge = 0x68030000 + 4;
constexpr qint32 FontName = 0x68030000 + 3;
constexpr qint32 FontSize = 0x68030000 + 2;
constexpr qint32 ScaleMode = 0x68030000 + 1;
constexpr qint32 AutoSize = 0x68030000 + 0;
constexpr qint32 ShowAboutBox = -552;
} // namespace IdEtiquette

namespace EvenementEtiquette {
constexpr qint32 Click = 1;
constexpr qint32 Resize = 2;
constexpr qint32 MouseDown = 3;
constexpr qint32 MouseMove = 4;
constexpr qint32 MouseUp = 5;
} // namespace EvenementEtiquette

// --- The registration file ---
// One line per class: ProgID, TAB, class identifier, TAB, library path; UTF-8.
// A relative library path is relative to the file's folder, so that the
// program folder may move. ProgIDs compare without regard to letter case.
struct EnregistrementControle
{
    QString progId;
    QString idClasse;
    QString bibliotheque;
};

namespace FichierControles {

// A missing file holds no class. Lines that are not three non-empty fields
// are skipped.
inline QList<EnregistrementControle> lis(const QString& fichier, bool* lisible = nullptr)
{
    QList<EnregistrementControle> liste;
    QFile f(fichier);
    if (!f.exists()) {
        if (lisible)
            *lisible = true;
        return liste;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (lisible)
            *lisible = false;
        return liste;
    }
    const QStringList lignes = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString ligne : lignes) {
        if (ligne.endsWith(QLatin1Char('\r')))
            ligne.chop(1);
        const QStringList champs = ligne.split(QLatin1Char('\t'));
        if (champs.size() != 3 || champs[0].isEmpty() || champs[1].isEmpty() || champs[2].isEmpty())
            continue;
        liste.append({champs[0], champs[1], champs[2]});
    }
    if (lisible)
        *lisible = true;
    return liste;
}

// The class registered under progId, whatever its case.
inline std::optional<EnregistrementControle> cherche(const QList<EnregistrementControle>& liste,
                                                     const QString& progId)
{
    for (const EnregistrementControle& e : liste)
        if (e.progId.compare(progId, Qt::CaseInsensitive) == 0)
            return e;
    return std::nullopt;
}

inline std::optional<EnregistrementControle> cherche(const QString& fichier, const QString& progId)
{
    return cherche(lis(fichier), progId);
}

// The absolute path of a registered library.
inline QString cheminAbsolu(const QString& fichier, const QString& bibliotheque)
{
    if (QDir::isAbsolutePath(bibliotheque))
        return bibliotheque;
    return QDir::cleanPath(QFileInfo(fichier).absoluteDir().filePath(bibliotheque));
}

// Rewrites the whole file at once, so that a crash never leaves it half written.
inline StatutControle reecrit(const QString& fichier, const QList<EnregistrementControle>& liste)
{
    QSaveFile f(fichier);
    if (!f.open(QIODevice::WriteOnly))
        return StatutControle::EchecEnregistrement;
    QByteArray texte;
    for (const EnregistrementControle& e : liste)
        texte += (e.progId + QLatin1Char('\t') + e.idClasse + QLatin1Char('\t') + e.bibliotheque +
                  QLatin1Char('\n'))
                     .toUtf8();
    if (f.write(texte) != texte.size() || !f.commit())
        return StatutControle::EchecEnregistrement;
    return StatutControle::Ok;
}

// Adds the class, or replaces the line of the same ProgID. A field holding a
// tab or a line end would break the file's lines: refused.
inline StatutControle ecrit(const QString& fichier, const EnregistrementControle& entree)
{
    for (const QString* champ : {&entree.progId, &entree.idClasse, &entree.bibliotheque}) {
        if (champ->isEmpty() || champ->contains(QLatin1Char('\t')) || champ->contains(QLatin1Char('\n')) ||
            champ->contains(QLatin1Char('\r')))
            return StatutControle::ValeurRefusee;
    }
    bool lisible = false;
    QList<EnregistrementControle> liste = lis(fichier, &lisible);
    if (!lisible)
        return StatutControle::EchecEnregistrement;
    bool remplace = false;
    for (EnregistrementControle& e : liste) {
        if (e.progId.compare(entree.progId, Qt::CaseInsensitive) == 0) {
            e = entree;
            remplace = true;
        }
    }
    if (!remplace)
        liste.append(entree);
    return reecrit(fichier, liste);
}

// Removes the class; a class not registered is no failure.
inline StatutControle retire(const QString& fichier, const QString& progId)
{
    bool lisible = false;
    QList<EnregistrementControle> liste = lis(fichier, &lisible);
    if (!lisible)
        return StatutControle::EchecEnregistrement;
    const qsizetype avant = liste.size();
    liste.removeIf(
        [&](const EnregistrementControle& e) { return e.progId.compare(progId, Qt::CaseInsensitive) == 0; });
    if (liste.size() == avant)
        return StatutControle::Ok;
    return reecrit(fichier, liste);
}

} // namespace FichierControles
