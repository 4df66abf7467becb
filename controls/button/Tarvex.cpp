// The library's four entry points: registration, the class factories and the
// unload test. Nothing here throws across the boundary.

#include "controls/button/Bouton_QV_XP.h"
#include "controls/button/PropertyPage1.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr const char* ProgIdPage = "Tarvex.PropertyPage1";

class FabriqueBouton : public FabriqueControle
{
public:
    StatutControle creeInstance(QWidget* conteneur, InstanceControle** instance) override
    {
        if (!instance)
            return StatutControle::Echec;
        *instance = new Bouton_QV_XP(conteneur);
        return StatutControle::Ok;
    }
};

class FabriquePage : public FabriqueControle
{
public:
    StatutControle creeInstance(QWidget*, InstanceControle** instance) override
    {
        if (instance)
            *instance = nullptr;
        return StatutControle::ClasseInconnue;
    }
    StatutControle creePage(QWidget* parent, PageProprietes** page) override
    {
        if (!page)
            return StatutControle::Echec;
        *page = new PropertyPage1(parent);
        return StatutControle::Ok;
    }
};

FabriqueBouton g_fabriqueBouton;
FabriquePage g_fabriquePage;

// A library inside the registration file's folder is registered by its name
// alone, so that the program folder may move.
QString cheminInscrit(const QString& fichier, const QString& bibliotheque)
{
    const QFileInfo lib(bibliotheque);
    const QDir dossier = QFileInfo(fichier).absoluteDir();
    if (lib.absoluteDir() == dossier)
        return lib.fileName();
    return lib.absoluteFilePath();
}

} // namespace

extern "C" {

Q_DECL_EXPORT qint32 DllRegisterServer(const char* fichierEnregistrement, const char* cheminBibliotheque)
{
    if (!fichierEnregistrement || !cheminBibliotheque)
        return qint32(StatutControle::ValeurRefusee);
    const QString fichier = QString::fromUtf8(fichierEnregistrement);
    const QString chemin = cheminInscrit(fichier, QString::fromUtf8(cheminBibliotheque));
    StatutControle s =
        FichierControles::ecrit(fichier, {QLatin1String(ClassesControles::ProgIdBouton),
                                          QLatin1String(ClassesControles::IdClasseBouton), chemin});
    if (s == StatutControle::Ok)
        s = FichierControles::ecrit(fichier, {QLatin1String(ProgIdPage),
                                              QLatin1String(ClassesControles::IdClassePageBouton), chemin});
    return qint32(s);
}

Q_DECL_EXPORT qint32 DllUnregisterServer(const char* fichierEnregistrement)
{
    if (!fichierEnregistrement)
        return qint32(StatutControle::ValeurRefusee);
    const QString fichier = QString::fromUtf8(fichierEnregistrement);
    StatutControle s = FichierControles::retire(fichier, QLatin1String(ClassesControles::ProgIdBouton));
    if (s == StatutControle::Ok)
        s = FichierControles::retire(fichier, QLatin1String(ProgIdPage));
    return qint32(s);
}

Q_DECL_EXPORT qint32 DllGetClassObject(const char* idClasse, FabriqueControle** fabrique)
{
    if (!fabrique)
        return qint32(StatutControle::Echec);
    *fabrique = nullptr;
    if (!idClasse)
        return qint32(StatutControle::ClasseInconnue);
    const QString id = QString::fromUtf8(idClasse);
    if (id.compare(QLatin1String(ClassesControles::IdClasseBouton), Qt::CaseInsensitive) == 0)
        *fabrique = &g_fabriqueBouton;
    else if (id.compare(QLatin1String(ClassesControles::IdClassePageBouton), Qt::CaseInsensitive) == 0)
        *fabrique = &g_fabriquePage;
    else
        return qint32(StatutControle::ClasseInconnue);
    return qint32(StatutControle::Ok);
}

Q_DECL_EXPORT qint32 DllCanUnloadNow()
{
    return qint32(Bouton_QV_XP::instancesVivantes() == 0 ? StatutControle::Ok : StatutControle::Echec);
}
}
