#include "app/Reglages.h"
#include "render/CalculeAge.h"

#include <gtest/gtest.h>

namespace {

struct CasAge
{
    const char* naissance;
    int ageSurOrdo;
    int naissanceSurOrdo;
    const char* attendu;
};

const QDate Aujourdhui(2024, 3, 15);

} // namespace

TEST(CalculeAge, TexteDAgeSelonLaDateEtLesDeuxOptions)
{
    const CasAge cas[] = {
        // The worked examples; completed months, so born 20/01/2019 is 5
        // years and 1 month old (not 2).
        {"02/11/1950", 1, 0, "73 ans"},
        {"20/01/2019", 1, 0, "5 ans et 1 mois"},
        {"10/01/2023", 1, 0, "1 an et 2 mois"},
        {"01/03/2024", 1, 0, "14 jours"},
        {"20/12/2023", 1, 0, "2 mois et 26 jours"},
        {"02/11/1950", 1, 1, "né(e) le 02/11/1950   (73 ans)"},
        {"02/11/1950", 0, 1, "né(e) le 02/11/1950"},
        {"02/11/1950", 0, 0, ""},
        // Before the birthday one year younger, from it one year older.
        {"20/03/1953", 1, 0, "70 ans"},
        {"15/03/1953", 1, 0, "71 ans"},
        {"16/03/2014", 1, 0, "9 ans et 11 mois"},
        // 11 completed months are under one year: counted in days, 361 of
        // them, that is 12 months of 30 days and 1 day.
        {"20/03/2023", 1, 0, "12 mois et 1 jours"},
        {"20/03/2023", 1, 1, "né(e) le 20/03/2023   (12 mois et 1 jours)"},
        // Days under one year: 29 days still in days, 30 in months.
        {"15/02/2024", 1, 0, "29 jours"},
        {"14/02/2024", 1, 0, "1 mois et 0 jours"},
        {"15/03/2024", 1, 0, "0 jours"},
        {"14/03/2024", 1, 0, "1 jours"},
        // On the day of the month, the month is completed.
        {"15/03/2014", 1, 0, "10 ans et 0 mois"},
        {"15/03/2019", 1, 0, "5 ans et 0 mois"},
        {"15/03/2023", 1, 0, "1 an et 0 mois"},
        {"15/04/2004", 1, 0, "19 ans et 11 mois"},
        {"15/03/2004", 1, 0, "20 ans"},
        {"1/2/1950", 1, 0, "74 ans"},
        // Two-digit years: 30-99 in the 1900s, 00-29 in the 2000s; the
        // birth date is printed as typed.
        {"02/11/50", 1, 0, "73 ans"},
        {"02/11/50", 1, 1, "né(e) le 02/11/50   (73 ans)"},
        {"20/01/19", 1, 0, "5 ans et 1 mois"},
        {"15/03/30", 1, 0, "94 ans"},
        {"15/03/29", 1, 0, "-1826 jours"},
        // A future date: negative days.
        {"20/03/2024", 1, 0, "-5 jours"},
        {"15/03/2025", 1, 0, "-365 jours"},
        // Not a date: as typed, whatever the options.
        {"environ 40 ans", 1, 1, "environ 40 ans"},
        {"environ 40 ans", 0, 0, "environ 40 ans"},
        {"31/02/2020", 1, 0, "31/02/2020"},
        {"12/1950", 1, 0, "12/1950"},
        {"02/11/950", 1, 0, "02/11/950"},
        {"", 1, 1, ""},
    };
    for (const CasAge& c : cas) {
        Options o;
        o.AgeSurOrdo = static_cast<quint8>(c.ageSurOrdo);
        o.NaissanceSurOrdo = static_cast<quint8>(c.naissanceSurOrdo);
        EXPECT_EQ(CalculeAge(QString::fromUtf8(c.naissance), o, Aujourdhui), QString::fromUtf8(c.attendu))
            << c.naissance << " options " << c.ageSurOrdo << "," << c.naissanceSurOrdo;
    }
}
