/*
 * Words an age from a birth date and a given day, without reading the clock itself. The texts that
 * need no calculation leave early; the age is then worded once, and the two options choose between
 * it, the birth date and both.
 */
#include "render/CalculeAge.h"

#include "app/Reglages.h"
#include "platform/Texte.h"

QString CalculeAge(const QString& naissance, const Options& options, const QDate& aujourdhui)
{
    if (naissance.isEmpty())
        return QString();
    const std::optional<QDate> lue = Texte::litDateSaisie(naissance);
    if (!lue)
        return naissance;
    const QDate date = *lue;
    const int age = options.AgeSurOrdo;
    const int nee = options.NaissanceSurOrdo;
    if (age == 0 && nee == 0)
        return QString();

    // Completed months: this month counts once today's day has reached the
    // day of birth, so nobody is older than he is in the days before his
    // birthday.
    qint64 mois = (12LL * aujourdhui.year() + aujourdhui.month()) - (12LL * date.year() + date.month());
    // Born 15 March 2000, on 14 March 2020: 240 months less one is 239, hence "19 ans et 11 mois";
    // the next day gives "20 ans".
    if (aujourdhui.day() < date.day())
        --mois;
    const qint64 jours = date.daysTo(aujourdhui);
    const qint64 ans = mois / 12;

    QString a;
    if (ans >= 20) {
        a = QString::number(ans) + QStringLiteral(" ans");
    } else if (ans >= 1) {
        a = QString::number(ans) + (ans == 1 ? QStringLiteral(" an") : QStringLiteral(" ans")) +
            QStringLiteral(" et ") + QString::number(mois % 12) + QStringLiteral(" mois");
    } else if (jours < 30) {
        a = QString::number(jours) + QStringLiteral(" jours");
    } else {
        // 100 days give "3 mois et 10 jours".
        a = QString::number(jours / 30) + QStringLiteral(" mois et ") + QString::number(jours % 30) +
            QStringLiteral(" jours");
    }

    if (age == 1 && nee == 0)
        return a;
    if (age == 0 && nee == 1)
        return QStringLiteral("né(e) le ") + naissance;
    if (age == 1 && nee == 1)
        return QStringLiteral("né(e) le ") + naissance + QStringLiteral("   (") + a + QStringLiteral(")");
    return QString();
}
