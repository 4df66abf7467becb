// What the library's four entry points serve: its classes and their
// factories, and its live controls.

#include "controls/OutilsControles.h"
#include "controls/label/Etiquette_QV.h"
#include "controls/label/PropertyPage1.h"

namespace {

using namespace OutilsControles;

constexpr const char* ProgIdPage = "Lumaro.PropertyPage1";

FabriqueInstance<Etiquette_QV> g_fabriqueEtiquette;
FabriquePage<PropertyPage1> g_fabriquePage;

const ClasseInscrite g_classes[] = {
    {ClassesControles::ProgIdEtiquette, ClassesControles::IdClasseEtiquette, &g_fabriqueEtiquette},
    {ProgIdPage, ClassesControles::IdClassePageEtiquette, &g_fabriquePage},
};

} // namespace

std::span<const ClasseInscrite> OutilsControles::classesBibliotheque()
{
    return g_classes;
}

int OutilsControles::instancesVivantesBibliotheque()
{
    return Etiquette_QV::instancesVivantes();
}
