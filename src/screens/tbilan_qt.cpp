/*
 * Turns a ChoixBilan into a modal form and the form back into a ChoixBilan. The widgets hold the
 * whole state: the constructor fills them, the two folder handlers change the list, and choix()
 * reads everything afresh. Folder paths are shown with the system's separators and given back with
 * "/". fairebilanClick is the gate: it accepts the dialog only when the period is not refused and
 * there is some journal to read, and otherwise shows the reason and leaves the window open.
 */
#include "screens/tbilan_qt.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/panneaubiseaute_qt.h"
#include "widgets/xibutton_qt.h"

namespace colonnix {

namespace {

const QColor couleurrefus(128, 0, 0);

// An impossible day, such as 30 February, gives an invalid QDate, and QDateEdit::setDate ignores
// it.
QDate qdate(const Jour& j) { return QDate(j.annee, j.mois, j.jour); }
Jour jour(const QDate& d) { return {d.year(), d.month(), d.day()}; }

}  // namespace

// A cancelled chooser returns an empty string, which ajouterClick takes as no choice. The function
// is static, so a replacement holds for all the windows until it is set back.
std::function<QString(QWidget*, const QString&)> TBilan::choisirdossier = [](QWidget* parent, const QString& depart) {
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Dossier des journaux d'un autre ordinateur"),
                                             depart);
};

TBilan::TBilan(const ChoixBilan& choix, const Jour& aujourdhui, QWidget* parent, const MiseAEchelle& echelle)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Bilan"));
    setWindowTitle(QStringLiteral("Bilan de la classe"));
    setModal(true);
    // Never less than one pixel: a small scale could round a size to 0, which is no valid font
    // size.
    const auto px = [&](int v) { return std::max(1, echelle.valeur(v)); };
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPixelSize(px(11));
    setFont(police);
    QFont titre = police;
    titre.setPixelSize(px(13));
    titre.setBold(true);
    QFont petite = police;
    petite.setPixelSize(px(9));

    // The about window's panel and colours: the same program.
    auto* fond = fondsecondaire(this);
    auto* pile = new QVBoxLayout(fond);
    pile->setContentsMargins(px(10), px(6), px(10), px(8));
    pile->setSpacing(px(4));

    // The label has no parent yet; adding it to the layout gives it to the panel, which then owns
    // it. Plain text keeps a "<" in a message from being read as markup.
    const auto etiquette = [&](const QString& t, const QFont& f) {
        auto* l = new QLabel(t);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setFont(f);
        return l;
    };
    const auto bouton = [&](const char* nom, const QString& legende) {
        auto* b = new XiButton(legende, XiButton::Schema::argent);
        b->setObjectName(QLatin1String(nom));
        b->setFont(police);
        b->setAccessibleName(QString(legende).remove(QLatin1Char('&')));
        b->setMinimumSize(px(110), px(24));
        return b;
    };

    pile->addWidget(etiquette(QStringLiteral("Bilan de la classe"), titre));

    // The days: none checked is every sheet.
    pile->addWidget(etiquette(QStringLiteral("Les fiches de quels jours ? (sans date cochée : toutes)"), police));
    // Makes one optional bound and stores its two widgets in the members passed by reference. The
    // date field gets a day even when the bound is absent, so that checking the box starts from a
    // useful one.
    const auto borne = [&](const char* nomcase, const QString& legende, const char* nomdate,
                           const std::optional<Jour>& donnee, const QDate& sinon, QCheckBox*& coche, QDateEdit*& date) {
        auto* ligne = new QHBoxLayout;
        coche = new QCheckBox(legende);
        coche->setObjectName(QLatin1String(nomcase));
        date = new QDateEdit;
        date->setObjectName(QLatin1String(nomdate));
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        date->setMinimumWidth(px(110));
        date->setDate(donnee ? qdate(*donnee) : sinon);
        date->setAccessibleName(QString(legende).remove(QLatin1Char('&')));
        coche->setChecked(donnee.has_value());
        // Set by hand because the toggled signal is connected only on the next line, and would not
        // fire anyway for a box that stays unchecked.
        date->setEnabled(donnee.has_value());
        connect(coche, &QCheckBox::toggled, date, &QWidget::setEnabled);
        ligne->addWidget(coche);
        ligne->addWidget(date);
        ligne->addStretch(1);
        pile->addLayout(ligne);
    };
    const QDate ceJour = qdate(aujourdhui);
    // With no period given and today the 15th, the fields propose the 8th and the 15th, both
    // unchecked and greyed.
    borne("Checkdepuis", QStringLiteral("&depuis le"), "Datedepuis", choix.periode.depuis, ceJour.addDays(-7),
          Checkdepuis, Datedepuis);
    borne("Checkjusqua", QStringLiteral("&jusqu'au"), "Datejusqua", choix.periode.jusqua, ceJour, Checkjusqua,
          Datejusqua);

    // The journals.
    Checkcetordinateur = new QCheckBox(QStringLiteral("le journal de &cet ordinateur"));
    Checkcetordinateur->setObjectName(QStringLiteral("Checkcetordinateur"));
    Checkcetordinateur->setChecked(choix.cetordinateur);
    pile->addWidget(Checkcetordinateur);
    pile->addWidget(etiquette(
        QStringLiteral("et les journaux des autres ordinateurs, dans ces dossiers (une clé USB, un dossier partagé) : "
                       "chaque fichier journal.csv y est lu, jusque dans les sous-dossiers."),
        police));
    Listedossiers = new QListWidget;
    Listedossiers->setObjectName(QStringLiteral("Listedossiers"));
    Listedossiers->setAccessibleName(QStringLiteral("dossiers des journaux"));
    for (const std::string& d : choix.dossiers)
        Listedossiers->addItem(QDir::toNativeSeparators(QString::fromStdString(d)));
    Listedossiers->setMinimumSize(px(360), px(90));
    pile->addWidget(Listedossiers, 1);
    auto* gestes = new QHBoxLayout;
    btajouter = bouton("btajouter", QStringLiteral("&ajouter un dossier…"));
    btretirer = bouton("btretirer", QStringLiteral("&retirer"));
    gestes->addWidget(btajouter);
    gestes->addWidget(btretirer);
    gestes->addStretch(1);
    pile->addLayout(gestes);
    pile->addWidget(etiquette(QStringLiteral("Une clé USB est un dossier comme /media/nom/CLE sous Linux, ou un "
                                             "lecteur comme E:\\ sous Windows."),
                              petite));

    Labelrefus = etiquette(QString(), petite);
    Labelrefus->setObjectName(QStringLiteral("Labelrefus"));
    QPalette rouge = Labelrefus->palette();
    rouge.setColor(QPalette::WindowText, couleurrefus);
    Labelrefus->setPalette(rouge);
    Labelrefus->hide();
    pile->addWidget(Labelrefus);

    auto* fin = new QHBoxLayout;
    btfaire = bouton("btfaire", QStringLiteral("&faire le bilan"));
    btannuler = bouton("btannuler", QStringLiteral("a&nnuler"));
    fin->addStretch(1);
    fin->addWidget(btfaire);
    fin->addWidget(btannuler);
    pile->addLayout(fin);

    connect(btajouter, &QAbstractButton::clicked, this, &TBilan::ajouterClick);
    connect(btretirer, &QAbstractButton::clicked, this, &TBilan::retirerClick);
    connect(btfaire, &QAbstractButton::clicked, this, &TBilan::fairebilanClick);
    connect(btannuler, &QAbstractButton::clicked, this, &QDialog::reject);
    // Filling the list chooses no row, so there is nothing to remove yet; the connection below
    // follows each later change of row.
    btretirer->setEnabled(false);
    connect(Listedossiers, &QListWidget::currentRowChanged, this,
            [this](int ligne) { btretirer->setEnabled(ligne >= 0); });
}

// A bound whose box is unchecked stays empty, whatever day its greyed field still shows. With only
// "jusqu'au" checked on the 15th, periode.depuis has no value and periode.jusqua is the 15th.
ChoixBilan TBilan::choix() const {
    ChoixBilan c;
    if (Checkdepuis->isChecked()) c.periode.depuis = jour(Datedepuis->date());
    if (Checkjusqua->isChecked()) c.periode.jusqua = jour(Datejusqua->date());
    c.cetordinateur = Checkcetordinateur->isChecked();
    for (int i = 0; i < Listedossiers->count(); ++i)
        c.dossiers.push_back(QDir::fromNativeSeparators(Listedossiers->item(i)->text()).toStdString());
    return c;
}

void TBilan::ajouterClick() {
    // The chooser opens where the last folder of the list is, or gets an empty start when the list
    // is empty.
    const QListWidgetItem* dernier =
        Listedossiers->count() > 0 ? Listedossiers->item(Listedossiers->count() - 1) : nullptr;
    const QString choisi = choisirdossier ? choisirdossier(this, dernier ? dernier->text() : QString()) : QString();
    if (choisi.isEmpty()) return;
    // Cleaned before the comparison below, so that another spelling of a path is still recognised:
    // "/media/nom/CLE/" becomes "/media/nom/CLE".
    const QString montre = QDir::toNativeSeparators(QDir::cleanPath(choisi));
    // The same folder twice would only read its journals twice.
    if (!Listedossiers->findItems(montre, Qt::MatchExactly).isEmpty()) return;
    Listedossiers->addItem(montre);
    // Choosing the new row also enables btretirer, through currentRowChanged.
    Listedossiers->setCurrentRow(Listedossiers->count() - 1);
}

void TBilan::retirerClick() {
    const int ligne = Listedossiers->currentRow();
    if (ligne < 0) return;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete Listedossiers->takeItem(ligne);
    // Asked again after the removal: the list may now be empty, with -1 as its current row.
    btretirer->setEnabled(Listedossiers->currentRow() >= 0);
}

void TBilan::fairebilanClick() {
    const ChoixBilan c = choix();
    // The period is checked first and its refusal wins, so a single reason is shown at a time.
    std::string refus = refusperiode(c.periode);
    if (refus.empty() && !c.cetordinateur && c.dossiers.empty())
        refus = "Il n'y a aucun journal à lire : cochez le journal de cet ordinateur, ou ajoutez un dossier.";
    // Written even when there is no refusal, so that the reason of an earlier attempt does not
    // linger.
    Labelrefus->setText(QString::fromStdString(refus));
    Labelrefus->setVisible(!refus.empty());
    if (refus.empty()) accept();
}

}  // namespace colonnix
