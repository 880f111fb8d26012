/*
 * Edits a class record in a frameless dialog and hands it to a callback to be saved. Most fields
 * live in their widgets until saisie() gathers them, but the series live in series_: the list and
 * the operation fields only show it, with courante_ as the index of the one being edited. Adding,
 * removing or moving a series changes series_ and then calls remplirliste, which rebuilds the list
 * and ends in montrerserie; typing goes the other way, through serieeditee. remplissage_ is up
 * while code fills these widgets, so that their signals are not taken for the user's actions. A
 * save runs saisie() through classede() and reaches the callback only when nothing is refused.
 */
#include "screens/tenseignant_qt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QFontMetrics>

#include <algorithm>

#include "widgets/centrage_qt.h"
#include "widgets/panneaubiseaute_qt.h"
#include "widgets/xibutton_qt.h"

namespace colonnix {

namespace {

// The window's design size: within the 632 x 490 that span a screen.
constexpr int largeurdesign = 620, hauteurdesign = 470;

const QColor couleurrefus(128, 0, 0);

QString texte(const std::string& s) { return QString::fromStdString(s); }

// An empty vector gives an empty string, which verifierprenoms relies on to hide its label.
QString lignes(const std::vector<std::string>& v) {
    QStringList l;
    for (const std::string& s : v) l << texte(s);
    return l.join(QLatin1Char('\n'));
}

}  // namespace

// The parameter is moved into reglages_, so the body must read the member and never reglages
// itself. The order below matters: the widgets are made, then filled from the record, and only
// then connected, so that the filling sets off none of the handlers.
TEnseignant::TEnseignant(Reglages reglages, QWidget* parent, const MiseAEchelle& echelle)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), reglages_(std::move(reglages)) {
    setObjectName(QStringLiteral("Enseignant"));
    setWindowTitle(QStringLiteral("Fenêtre de l'enseignant"));
    setModal(true);
    // The floor of one keeps font sizes and spacings valid at very small scales.
    const auto px = [&](int v) { return std::max(1, echelle.valeur(v)); };
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPixelSize(px(9));
    setFont(police);
    QFont titre = police;
    titre.setPixelSize(px(12));
    titre.setBold(true);
    QFont petite = police;
    petite.setPixelSize(px(8));

    // The about window's panel and colours: the same program.
    auto* fond = fondsecondaire(this);
    fond->setObjectName(QStringLiteral("Panel1"));
    auto* pile = new QVBoxLayout(fond);
    pile->setContentsMargins(px(8), px(4), px(8), px(4));
    pile->setSpacing(px(3));

    // With a buddy, the "&" in the text makes Alt and that letter move the focus to the field;
    // without one, QLabel would show the "&" as it is. The field must exist before its label,
    // which is why the fields below are created first.
    const auto etiquette = [&](const QString& t, QWidget* pour = nullptr, const QFont* f = nullptr) {
        auto* l = new QLabel(t);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        if (f) l->setFont(*f);
        if (pour) l->setBuddy(pour);
        return l;
    };
    const auto bouton = [&](const char* nom, const QString& legende) {
        auto* b = new XiButton(legende, XiButton::Schema::argent);
        b->setObjectName(QLatin1String(nom));
        b->setFont(police);
        b->setAccessibleName(QString(legende).remove(QLatin1Char('&')));
        b->setMinimumHeight(px(22));
        return b;
    };
    // A red label for a refusal, empty at first. It is not hidden here: verifierprenoms and
    // verifierserie decide that for the names and the series name, while the operations' labels
    // stay in place and are only emptied.
    const auto refus = [&](const char* nom) {
        auto* l = etiquette(QString(), nullptr, &petite);
        l->setObjectName(QLatin1String(nom));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, couleurrefus);
        l->setPalette(p);
        return l;
    };

    auto* entete = etiquette(QStringLiteral("Fenêtre de l'enseignant"), nullptr, &titre);
    entete->setAlignment(Qt::AlignCenter);
    pile->addWidget(entete);

    // The file in use, and what of it was lost: a save writes only what the window holds.
    Labelfichier = etiquette(reglages_.fichier.isEmpty()
                                 ? QStringLiteral("Pas encore de fichier de classe : « enregistrer » en écrit un.")
                                 : reglages_.fichier);
    Labelfichier->setObjectName(QStringLiteral("Labelfichier"));
    Labelfichier->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pile->addWidget(Labelfichier);
    Labelpasdevoix = etiquette(QString());
    Labelpasdevoix->setObjectName(QStringLiteral("Labelpasdevoix"));
    Labelpasdevoix->hide();
    pile->addWidget(Labelpasdevoix);
    // Without problems Memoproblemes stays null, so code that uses it must test it first.
    if (!reglages_.problemes.isEmpty()) {
        Memoproblemes = new QPlainTextEdit;
        Memoproblemes->setObjectName(QStringLiteral("Memoproblemes"));
        Memoproblemes->setReadOnly(true);
        Memoproblemes->setPlainText(reglages_.problemes.join(QLatin1Char('\n')));
        Memoproblemes->setFont(petite);
        Memoproblemes->setFixedHeight(px(28));
        // Tab leaves the field instead of reaching the text, so the keyboard can go on to the next
        // one.
        Memoproblemes->setTabChangesFocus(true);
        auto* avertir = etiquette(
            QStringLiteral("Ces lignes du fichier n'ont pas pu être lues ; elles ne seront pas gardées quand le "
                           "fichier sera enregistré de nouveau :"),
            Memoproblemes);
        Memoproblemes->setAccessibleName(avertir->text());
        pile->addWidget(avertir);
        pile->addWidget(Memoproblemes);
    }

    auto* colonnes = new QHBoxLayout;
    colonnes->setSpacing(px(8));
    pile->addLayout(colonnes, 1);

    // The class: its name and its list.
    auto* classe = new QVBoxLayout;
    Editclasse = new QLineEdit;
    Editclasse->setObjectName(QStringLiteral("Editclasse"));
    Editclasse->setMaxLength(200);
    classe->addWidget(etiquette(QStringLiteral("Nom de la &classe :"), Editclasse));
    classe->addWidget(Editclasse);
    Memoprenoms = new QPlainTextEdit;
    Memoprenoms->setObjectName(QStringLiteral("Memoprenoms"));
    Memoprenoms->setTabChangesFocus(true);
    // No wrapping, so that a line on the screen is a line of the list, even when a pasted one is
    // long.
    Memoprenoms->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* titreprenoms = etiquette(
        QStringLiteral("&Prénoms des enfants, un par ligne (une liste ou une colonne de tableur peut être collée) :"),
        Memoprenoms);
    Memoprenoms->setAccessibleName(QStringLiteral("Prénoms des enfants, un par ligne"));
    classe->addWidget(titreprenoms);
    classe->addWidget(Memoprenoms, 1);
    Labelprenoms = refus("Labelprenoms");
    classe->addWidget(Labelprenoms);
    colonnes->addLayout(classe, 4);

    // The work offered and the options.
    auto* travail = new QVBoxLayout;
    auto* groupe = new QGroupBox(QStringLiteral("Séries proposées"));
    groupe->setObjectName(QStringLiteral("Groupesortes"));
    auto* cases = new QVBoxLayout(groupe);
    cases->setSpacing(px(1));
    // One box for each kind, at the same index as in sortes(): the filling below and saisie() both
    // pair them by that index. The legend loses its "=" and its extra spaces, so a legend like "12
    // + 5 =" would show as "12 + 5".
    for (const SorteSerie& r : sortes()) {
        auto* c = new QCheckBox(QString::fromUtf8(r.legende).simplified().remove(QLatin1Char('=')).trimmed());
        c->setObjectName(QStringLiteral("Checksorte_") + QString::fromLatin1(r.mot));
        cases->addWidget(c);
        Checksortes.push_back(c);
    }
    travail->addWidget(groupe);
    auto* options = new QGroupBox(QStringLiteral("Options"));
    auto* lesoptions = new QVBoxLayout(options);
    lesoptions->setSpacing(px(1));
    Checkpave = new QCheckBox(QStringLiteral("pavé au démarrage"));
    Checkprenom = new QCheckBox(QStringLiteral("prénom à chaque série"));
    Checkquitter = new QCheckBox(QStringLiteral("quitter réservé à l'enseignant"));
    Checkpave->setObjectName(QStringLiteral("Checkpave"));
    Checkprenom->setObjectName(QStringLiteral("Checkprenom"));
    Checkvoix = new QCheckBox(QStringLiteral("la voix dès le démarrage"));
    Checkquitter->setObjectName(QStringLiteral("Checkquitter"));
    Checkvoix->setObjectName(QStringLiteral("Checkvoix"));
    for (QCheckBox* c : {Checkpave, Checkprenom, Checkquitter, Checkvoix}) lesoptions->addWidget(c);
    lesoptions->addWidget(etiquette(QStringLiteral("Les retenues des soustractions :")));
    Radiocompensation = new QRadioButton(QStringLiteral("par compensation"));
    Radiocassage = new QRadioButton(QStringLiteral("par cassage"));
    Radiocompensation->setObjectName(QStringLiteral("Radiocompensation"));
    Radiocassage->setObjectName(QStringLiteral("Radiocassage"));
    // The group is exclusive, so checking one button unchecks the other and saisie() need only
    // look at Radiocassage.
    auto* methodes = new QButtonGroup(this);
    methodes->addButton(Radiocompensation);
    methodes->addButton(Radiocassage);
    lesoptions->addWidget(Radiocompensation);
    lesoptions->addWidget(Radiocassage);
    travail->addWidget(options);
    travail->addStretch(1);
    colonnes->addLayout(travail, 4);

    // The teacher's series: the list, and the one chosen in it.
    auto* series = new QVBoxLayout;
    Listeseries = new QListWidget;
    Listeseries->setObjectName(QStringLiteral("Listeseries"));
    series->addWidget(etiquette(QStringLiteral("&Séries de l'enseignant :"), Listeseries));
    Listeseries->setAccessibleName(QStringLiteral("Séries de l'enseignant"));
    // The list beside its buttons, two by two: the ten operations need the height.
    auto* liste = new QHBoxLayout;
    liste->addWidget(Listeseries, 1);
    auto* gestes = new QGridLayout;
    gestes->setSpacing(px(2));
    btajouter = bouton("btajouter", QStringLiteral("&ajouter"));
    btretirer = bouton("btretirer", QStringLiteral("&retirer"));
    btmonter = bouton("btmonter", QStringLiteral("&monter"));
    btdescendre = bouton("btdescendre", QStringLiteral("&descendre"));
    int k = 0;
    // k lays the four out row by row: ajouter at 0,0, retirer at 0,1, monter at 1,0 and descendre
    // at 1,1. The lower height replaces the one set by bouton.
    for (XiButton* b : {btajouter, btretirer, btmonter, btdescendre}) {
        b->setMinimumHeight(px(18));
        gestes->addWidget(b, k / 2, k % 2);
        ++k;
    }
    liste->addLayout(gestes);
    // Two buttons of 18 and the gap of 2 between them: 38 before scaling, the height of the grid
    // beside it.
    Listeseries->setFixedHeight(px(2 * 18 + 2));
    series->addLayout(liste);
    Editnomserie = new QLineEdit;
    Editnomserie->setObjectName(QStringLiteral("Editnomserie"));
    Editnomserie->setMaxLength(200);
    auto* nom = new QHBoxLayout;
    nom->addWidget(etiquette(QStringLiteral("&Nom de la série :"), Editnomserie));
    nom->addWidget(Editnomserie, 1);
    series->addLayout(nom);
    Labelnomserie = refus("Labelnomserie");
    series->addWidget(Labelnomserie);
    auto* grille = new QGridLayout;
    grille->setVerticalSpacing(0);
    grille->setHorizontalSpacing(px(4));
    // Names and numbers shown count from 1 while the arrays count from 0: Editoperations[0] is
    // "Editoperation1". The fixed height of the message keeps the rows from moving when a refusal
    // comes or goes.
    for (std::size_t i = 0; i < operationsparserie; ++i) {
        auto* e = new QLineEdit;
        e->setObjectName(QStringLiteral("Editoperation%1").arg(i + 1));
        e->setAccessibleName(QStringLiteral("Opération %1").arg(i + 1));
        e->setMaxLength(60);
        auto* l = refus(qPrintable(QStringLiteral("Labeloperation%1").arg(i + 1)));
        // Two lines of room: the longest of the child's messages does not fit on one.
        l->setFixedHeight(QFontMetrics(petite).lineSpacing() * 2 + 2);
        grille->addWidget(new QLabel(QString::number(i + 1)), static_cast<int>(i), 0);
        grille->addWidget(e, static_cast<int>(i), 1);
        grille->addWidget(l, static_cast<int>(i), 2);
        Editoperations[i] = e;
        Labeloperations[i] = l;
    }
    // The number keeps its own width; the rest is shared 2 to 3 between the operation and its
    // message.
    grille->setColumnStretch(1, 2);
    grille->setColumnStretch(2, 3);
    series->addWidget(etiquette(QStringLiteral("Ses opérations, écrites comme un enfant les tape :")));
    series->addLayout(grille);
    series->addStretch(1);
    colonnes->addLayout(series, 6);

    // What stands in the way or what the save did, then the window's buttons.
    // A long list of what to mend scrolls rather than push the buttons off the window.
    Labelresultat = etiquette(QString());
    Labelresultat->setObjectName(QStringLiteral("Labelresultat"));
    Labelresultat->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Labelresultat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    defileresultat_ = new QScrollArea;
    defileresultat_->setObjectName(QStringLiteral("Resultat"));
    defileresultat_->setWidget(Labelresultat);
    // The label takes the width of the view, so its text wraps there and only the height can
    // overflow; hence no horizontal bar.
    defileresultat_->setWidgetResizable(true);
    defileresultat_->setFrameShape(QFrame::NoFrame);
    defileresultat_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defileresultat_->setFixedHeight(px(30));
    defileresultat_->setFocusPolicy(Qt::NoFocus);
    defileresultat_->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which turns the label's background filling on; with it off, the
    // panel shows through.
    Labelresultat->setAutoFillBackground(false);
    defileresultat_->hide();
    pile->addWidget(defileresultat_);
    auto* bas = new QHBoxLayout;
    btenregistrer = bouton("btenregistrer", QStringLiteral("&enregistrer"));
    bas->addWidget(btenregistrer);
    bas->addStretch(1);
    // Without the callback there is no button and btquitter stays null, which the loop and the
    // connection below both test.
    if (reglages_.quitter) {
        btquitter = bouton("btquitter", QStringLiteral("&quitter Colonnix"));
        bas->addWidget(btquitter);
    }
    btfermer = bouton("btfermer", QStringLiteral("&fermer"));
    bas->addWidget(btfermer);
    for (XiButton* b : {btenregistrer, btfermer, btquitter})
        if (b) b->setMinimumWidth(px(90));
    pile->addLayout(bas);

    // The record read at start, in the fields.
    const SaisieClasse s = saisiede(reglages_.classe);
    Editclasse->setText(texte(s.nomclasse));
    Memoprenoms->setPlainText(texte(s.prenoms));
    for (std::size_t i = 0; i < sortes().size(); ++i)
        Checksortes[i]->setChecked(std::find(s.sortes.begin(), s.sortes.end(), sortes()[i].sorte) != s.sortes.end());
    Checkpave->setChecked(s.pavedemarrage);
    Checkprenom->setChecked(s.prenomachaqueserie);
    Checkquitter->setChecked(s.quitterreserve);
    Checkvoix->setChecked(s.voix);
    (s.methode == Methode::cassage ? Radiocassage : Radiocompensation)->setChecked(true);
    series_ = s.series;
    // The first series is shown, or none with -1. This also sets courante_ and the enabled state
    // of the fields.
    remplirliste(series_.empty() ? -1 : 0);
    // Called by hand, since textChanged is not connected yet when the names are put in.
    verifierprenoms();

    connect(Memoprenoms, &QPlainTextEdit::textChanged, this, &TEnseignant::verifierprenoms);
    // clear() and setCurrentRow() in remplirliste also change the row. Without the test,
    // montrerserie would run on a list only half rebuilt.
    connect(Listeseries, &QListWidget::currentRowChanged, this, [this](int) {
        if (!remplissage_) montrerserie();
    });
    // textEdited comes from the user's typing only, not from setText, so showing a series does not
    // write it back.
    connect(Editnomserie, &QLineEdit::textEdited, this, &TEnseignant::serieeditee);
    for (QLineEdit* e : Editoperations) connect(e, &QLineEdit::textEdited, this, &TEnseignant::serieeditee);
    connect(btajouter, &QAbstractButton::clicked, this, &TEnseignant::ajouterserieClick);
    connect(btretirer, &QAbstractButton::clicked, this, &TEnseignant::retirerserieClick);
    connect(btmonter, &QAbstractButton::clicked, this, [this] { deplacerserieClick(-1); });
    connect(btdescendre, &QAbstractButton::clicked, this, [this] { deplacerserieClick(1); });
    connect(btenregistrer, &QAbstractButton::clicked, this, &TEnseignant::enregistrerClick);
    connect(btfermer, &QAbstractButton::clicked, this, &QDialog::reject);
    if (btquitter)
        connect(btquitter, &QAbstractButton::clicked, this, [this] {
            // The dialog is closed before the callback runs, so quitting does not start under an
            // open modal window.
            reject();
            reglages_.quitter();
        });

    // As large as the main window's scale makes it, never past the screen.
    QSize taille(px(largeurdesign), px(hauteurdesign));
    // Each side is bounded on its own: 1240 x 940 on a screen with 1366 x 700 available gives 1240
    // x 700. Without a screen the size is kept as it is.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        taille = taille.boundedTo(ecran->availableGeometry().size());
    resize(taille);
}

// Reads the fields as they stand, without checking them. The series come from series_ and not from
// their fields, because serieeditee has already stored each keystroke there.
SaisieClasse TEnseignant::saisie() const {
    SaisieClasse s;
    s.nomclasse = Editclasse->text().toStdString();
    s.prenoms = Memoprenoms->toPlainText().toStdString();
    for (std::size_t i = 0; i < sortes().size(); ++i)
        if (Checksortes[i]->isChecked()) s.sortes.push_back(sortes()[i].sorte);
    s.series = series_;
    s.pavedemarrage = Checkpave->isChecked();
    s.prenomachaqueserie = Checkprenom->isChecked();
    s.quitterreserve = Checkquitter->isChecked();
    s.voix = Checkvoix->isChecked();
    s.methode = Radiocassage->isChecked() ? Methode::cassage : Methode::compensation;
    return s;
}

void TEnseignant::enregistrerClick() {
    // All or nothing: a single refusal stops the save, and the whole list of them is shown. The
    // window stays open in both cases, so the teacher can mend the fields or go on.
    const ClasseSaisie c = classede(saisie());
    if (!c.refus.empty()) {
        Labelresultat->setText(QStringLiteral("Rien n'est enregistré : à corriger d'abord :\n") + lignes(c.refus));
        defileresultat_->show();
        return;
    }
    // Without a callback nothing can be written, and the window says so.
    Labelresultat->setText(reglages_.enregistrer ? reglages_.enregistrer(c.classe)
                                                 : QStringLiteral("Rien n'est enregistré."));
    defileresultat_->show();
}

void TEnseignant::ajouterserieClick() {
    ajouterserie(series_);
    // Chooses the last row, where the new series is expected.
    remplirliste(static_cast<int>(series_.size()) - 1);
    Editnomserie->setFocus(Qt::OtherFocusReason);
    // With the name selected, the first key typed replaces it.
    Editnomserie->selectAll();
}

void TEnseignant::retirerserieClick() {
    if (courante_ < 0) return;
    retirerserie(series_, static_cast<std::size_t>(courante_));
    // The next series moves up into the place of the one removed, and the choice stays on that
    // row. Removing row 2 of three leaves two, and min(2, 1) chooses row 1; removing the only one
    // gives -1, no series.
    remplirliste(std::min(courante_, static_cast<int>(series_.size()) - 1));
}

void TEnseignant::deplacerserieClick(int sens) {
    if (courante_ < 0) return;
    const int avant = courante_;
    deplacerserie(series_, static_cast<std::size_t>(avant), sens);
    // The choice follows the series moved and stops at the ends: with three series, row 1 moved
    // down gives 2, while row 0 moved up gives clamp(-1, 0, 2), so 0. A current series means at
    // least one in series_, so the upper bound is not below 0.
    const int apres = std::clamp(avant + sens, 0, static_cast<int>(series_.size()) - 1);
    remplirliste(apres);
}

// Rebuilds the list from series_ and chooses a row, -1 for none. montrerserie is called at the end
// because the row signals were ignored meanwhile, and because the same row number may now stand
// for another series.
void TEnseignant::remplirliste(int choisie) {
    remplissage_ = true;
    Listeseries->clear();
    for (const SerieSaisie& s : series_) Listeseries->addItem(texte(s.nom));
    Listeseries->setCurrentRow(choisie);
    remplissage_ = false;
    montrerserie();
}

void TEnseignant::montrerserie() {
    courante_ = Listeseries->currentRow();
    const bool une = courante_ >= 0 && courante_ < static_cast<int>(series_.size());
    // A row outside series_ counts as none, so elsewhere courante_ >= 0 is enough to index it.
    if (!une) courante_ = -1;
    remplissage_ = true;
    const SerieSaisie vide;
    // With no series chosen, s refers to the empty one and the same lines clear the fields.
    const SerieSaisie& s = une ? series_[static_cast<std::size_t>(courante_)] : vide;
    Editnomserie->setText(texte(s.nom));
    // A series may hold fewer operations than there are fields: with three stored, the fields from
    // the fourth on are emptied, so nothing of the series shown before remains.
    for (std::size_t i = 0; i < operationsparserie; ++i)
        Editoperations[i]->setText(i < s.operations.size() ? texte(s.operations[i]) : QString());
    remplissage_ = false;
    for (QWidget* w : {static_cast<QWidget*>(Editnomserie), static_cast<QWidget*>(btretirer),
                       static_cast<QWidget*>(btmonter), static_cast<QWidget*>(btdescendre)})
        w->setEnabled(une);
    for (QLineEdit* e : Editoperations) e->setEnabled(une);
    verifierserie();
}

void TEnseignant::serieeditee() {
    // Without a current series there is nowhere to store the fields, and -1 must not reach the
    // index below.
    if (remplissage_ || courante_ < 0) return;
    SerieSaisie& s = series_[static_cast<std::size_t>(courante_)];
    s.nom = Editnomserie->text().toStdString();
    s.operations.clear();
    // An empty field between two filled ones is kept: "12+5", "", "7+8" and then nothing gives
    // three entries, so each operation comes back in the same field.
    for (QLineEdit* e : Editoperations) s.operations.push_back(e->text().toStdString());
    // The empty lines at the end are no operations.
    while (!s.operations.empty() && s.operations.back().empty()) s.operations.pop_back();
    // Only the text of the row is changed. Rebuilding the list would set the fields again and move
    // the cursor while the user types.
    if (QListWidgetItem* item = Listeseries->item(courante_)) item->setText(texte(s.nom));
    verifierserie();
}

// Runs classede on a record that holds only the names, and shows its warnings. All the kinds are
// put in so that the boxes ticked in the window have no bearing here; refusals are left to the
// save.
void TEnseignant::verifierprenoms() {
    SaisieClasse s;
    s.prenoms = Memoprenoms->toPlainText().toStdString();
    s.sortes = toutessortes();
    Labelprenoms->setText(lignes(classede(s).avertissements));
    Labelprenoms->setVisible(!Labelprenoms->text().isEmpty());
}

// Each line checked as it is typed, with the message the child would get.
void TEnseignant::verifierserie() {
    if (courante_ < 0) {
        Labelnomserie->clear();
        Labelnomserie->hide();
        for (QLabel* l : Labeloperations) l->clear();
        return;
    }
    std::vector<std::string> autres;
    // Only the names above this one are compared. Of two series called "A" in rows 0 and 2, row 0
    // is checked against nothing and row 2 against the names of rows 0 and 1.
    for (int i = 0; i < courante_; ++i) autres.push_back(series_[static_cast<std::size_t>(i)].nom);
    Labelnomserie->setText(texte(refusnomserie(Editnomserie->text().toStdString(), autres)));
    Labelnomserie->setVisible(!Labelnomserie->text().isEmpty());
    for (std::size_t i = 0; i < operationsparserie; ++i) {
        // A field with only spaces counts as empty and gets no message.
        const std::string o = Editoperations[i]->text().trimmed().toStdString();
        const QString refus = o.empty() ? QString() : texte(refusoperation(o));
        Labeloperations[i]->setText(refus);
        // Gives the refusal to screen readers with the field itself, since the red label is a
        // separate widget.
        Editoperations[i]->setAccessibleDescription(refus);
    }
}

void TEnseignant::montrerpasdevoix(const QString& pourquoi) {
    Labelpasdevoix->setText(pourquoi);
    Labelpasdevoix->setAccessibleName(pourquoi);
    // An empty reason withdraws the line, so the same call serves to show it and to remove it.
    Labelpasdevoix->setVisible(!pourquoi.isEmpty());
}

// Runs at each showing, so a window opened again is centred again and starts on the class name.
void TEnseignant::showEvent(QShowEvent* event) {
    centrersurecran(*this);
    QDialog::showEvent(event);
    Editclasse->setFocus(Qt::OtherFocusReason);
}

}  // namespace colonnix
