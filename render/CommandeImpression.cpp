#include "render/CommandeImpression.h"

#include "app/Programme.h"
#include "platform/FichierLignes.h"
#include "render/ImprimeCertificat.h"
#include "render/ImprimeEntete.h"
#include "render/ImprimePatient.h"
#include "render/ImprimePrescriptions.h"

#include <QFileInfo>

namespace {

const QString MessageSansMedecin = QStringLiteral("Choisissez d'abord un médecin utilisateur.");

constexpr int OrientationPortrait = 1;
constexpr int PapierA4 = 9;

// Characters that would let a doctor's name leave his folder or that no
// file system of the cabinet accepts.
bool nomDeFichierSur(const QString& nom)
{
    for (const QChar c : nom) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
        if (QStringLiteral("/\\<>:\"|?*").contains(c))
            return false;
    }
    return true;
}

} // namespace

CommandeImpression::CommandeImpression(Programme& programme, Services& services)
    : m_programme(programme), m_services(services)
{}

CommandeImpression::~CommandeImpression() = default;

QString CommandeImpression::cheminJournal(const QString& repMedecin, const QString& nomDocteur)
{
    if (repMedecin.isEmpty() || !nomDeFichierSur(nomDocteur))
        return {};
    return repMedecin + QStringLiteral("/Journal_") + nomDocteur + QStringLiteral(".log");
}

void CommandeImpression::CmdImprime_Click(int index)
{
    // The printer choice and the yields let events run: a second click there
    // would start a second job inside the first one.
    if (m_enCours)
        return;
    m_enCours = true;
    imprime(index);
    m_enCours = false;
}

void CommandeImpression::imprime(int index)
{
    Programme& p = m_programme;
    if (p.Chemins.RepMedecin.isEmpty()) {
        p.dialogues().message(MessageSansMedecin, Dialogues::Icone::Information);
        return;
    }
    EtatImpression& etat = p.EtatImpression;
    if (etat.EtatChoixImprimante == 0)
        m_services.ouvreChoixImprimante();
    m_services.laisseAfficher();

    // A name no printer bears any more keeps the current one, silently.
    m_services.choisitImprimante(p.Options.NomImprimante);
    if (!m_imprimante)
        m_imprimante = std::make_unique<TravailImpression>(m_services.sortie());
    TravailImpression& imprimante = *m_imprimante;
    // A4 whatever the page format option.
    imprimante.setOrientation(OrientationPortrait);
    imprimante.setPaperSize(PapierA4);
    imprimante.setForeColor(p.CouleurEntete);
    imprimante.setScaleMode(CibleDessin::Millimetres);

    const bool certificat = p.DocumentCourant.EtatDocument == 1;
    const OrdonnanceEnCours& ordo = p.OrdonnanceEnCours;
    etat.NbCopies = certificat ? 1 : ordo.ChkDup ? 2 : ordo.ChkTri ? 3 : 1;

    if (!imprimeCopies(imprimante, certificat))
        return;

    if (etat.EtatChoixImprimante == 1) {
        // "Ne plus montrer" was ticked in the choice just made: from now on
        // the choice stays shut. This job is dropped and the command runs
        // once more, which prints it; nothing more is done here.
        etat.EtatChoixImprimante = 2;
        imprimante.KillDoc();
        imprime(index);
        return;
    }

    QString raison;
    if (!imprimante.EndDoc(&raison)) {
        echec(raison);
        return;
    }
    if (p.Options.MinimiseApresImpression == 1)
        m_services.minimiseOrdonnance();
    if (!certificat && p.Options.JournalActif == 1)
        ecritJournal();
}

bool CommandeImpression::imprimeCopies(TravailImpression& imprimante, bool certificat)
{
    Programme& p = m_programme;
    const int copies = p.EtatImpression.NbCopies;
    for (int i = 1; i <= copies; ++i) {
        if (i == 1) {
            // Whatever an earlier job left is dropped; the empty line opens
            // the fresh one.
            imprimante.NewPage();
            imprimante.KillDoc();
            imprimante.Print();
            imprimante.setForeColor(p.CouleurEntete);
        }
        if (certificat)
            break;
        ImprimeEntete(p, imprimante);
        ImprimePatient(p, imprimante);
        if (!ImprimePrescriptions(p, imprimante)) {
            // Half a prescription must neither reach the paper nor the journal.
            imprimante.KillDoc();
            echec(QStringLiteral("Une ligne de la prescription est introuvable."));
            return false;
        }
        if (i < copies) {
            imprimante.NewPage();
            if (p.Dupli.DupliActif == 1)
                imprimeMarque(imprimante);
        }
    }
    if (!certificat) {
        m_services.laisseAfficher();
        return true;
    }

    // The certificate editor's hand-over file must still be there: without
    // it there is no certificate to print.
    const QString remise = FichierCertificat(p.Chemins);
    if (remise.isEmpty() || !QFileInfo::exists(remise)) {
        imprimante.KillDoc();
        return false;
    }
    ImprimeEntete(p, imprimante);
    ImprimeCertificat(p, imprimante);
    // On a certificate the body draws only the footer, in the frame the
    // certificate left: it follows the certificate's shift.
    ImprimePrescriptions(p, imprimante);
    return true;
}

void CommandeImpression::imprimeMarque(TravailImpression& imprimante)
{
    const Programme& p = m_programme;
    const Dupli& d = p.Dupli;
    // In the frame where the body ended: the corner of the prescription
    // margins, so that the mark follows the layout the doctor set.
    imprimante.setScaleMode(CibleDessin::Millimetres);
    imprimante.setScaleLeft(-p.Marges.MargeGauchePrescriptions);
    imprimante.setScaleTop(-p.Marges.MargeHaute);
    imprimante.setForeColor(d.CouleurDupli);
    imprimante.setFontName(d.PoliceDupli);
    imprimante.setFontSize(d.TailleDupli);
    imprimante.setFontBold(d.GrasDupli);
    imprimante.setFontItalic(d.ItaliqueDupli);
    // The mark carries no underline setting: the footer's must not leak into it.
    imprimante.setFontUnderline(false);
    imprimante.setCurrentX(d.XDupli);
    imprimante.setCurrentY(d.YDupli);
    imprimante.Print(d.TexteDupli);
}

void CommandeImpression::echec(const QString& raison)
{
    QString texte = QStringLiteral("L'impression a échoué.");
    if (!raison.isEmpty())
        texte += QLatin1Char('\n') + raison;
    m_programme.dialogues().message(texte, Dialogues::Icone::Critique);
}

void CommandeImpression::ecritJournal()
{
    Programme& p = m_programme;
    const QString chemin = cheminJournal(p.Chemins.RepMedecin, p.NomDocteur);
    QString erreur;
    if (chemin.isEmpty())
        erreur = QStringLiteral("Le nom du médecin ne peut pas nommer un fichier : %1").arg(p.NomDocteur);
    else if (EcritLignes().texte(p.LigneJournal).ajoute(chemin, &erreur))
        return;
    p.dialogues().message(QStringLiteral("La ligne du journal des ordonnances n'a pas été écrite.\n") +
                              erreur,
                          Dialogues::Icone::Critique);
}
