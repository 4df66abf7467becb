// What the library's four entry points serve: its classes and their
// factories, and its live controls.

#include "controls/OutilsControles.h"
#include "controls/button/Bouton_QV_XP.h"
#include "controls/button/PropertyPage1.h"

namespace {

using namespace OutilsControles;

constexpr const char* ProgIdPage = "Tarvex.PropertyPage1";

FabriqueInstance<Bouton_QV_XP> g_fabriqueBouton;
FabriquePage<PropertyPage1> g_fabriquePage;

const ClasseInscrite g_classes[] = {
    {ClassesControles::ProgIdBouton, ClassesControles::IdClasseBouton, &g_fabriqueBouton},
    {ProgIdPage, ClassesControles::IdClassePageBouton, &g_fabriquePage},
};

} // namespace

std::span<const ClasseInscrite> OutilsControles::classesBibliotheque()
{
    return g_classes;
}

int OutilsControles::instancesVivantesBibliotheque()
{
    return Bouton_QV_XP::instancesVivantes();
}
