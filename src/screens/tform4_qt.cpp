/*
 * Builds a fixed-size modal window that shows a read-only help text under a strip with one closing
 * button. The text is made as a list of lines, joined with newlines and put in Memo1, first by the
 * constructor and again when montrermethode is given a different method. Focus is kept on Button1:
 * showEvent puts it there at each opening, and the event filter sends it back when Memo1 receives
 * it. A click on the button and a plain Escape both end in QDialog::reject.
 */
#include "screens/tform4_qt.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "widgets/centrage_qt.h"

namespace colonnix {

QStringList TForm4::lignesaide(Methode methode) {
    const QString vide;
    const QString espace = QStringLiteral(" ");
    QStringList lignes{
        QString::fromUtf8(COLONNIX_AUTEUR),
        vide,
        QStringLiteral("Sept types d'opérations posées générées par le logiciel."),
        QStringLiteral("L'utilisateur peut aussi entrer ses propres opérations, y compris des soustractions à "
                       "retenue, avec ou sans le "),
        QStringLiteral("signe =."),
        vide,
        QStringLiteral("Les cases des retenues s'affichent automatiquement pour les additions."),
        QStringLiteral("Pour les soustractions, il faut cliquer sur le chiffre pour afficher la retenue."),
        vide,
        QStringLiteral("En cas de mauvaise réponse, l'opération peut être corrigée."),
        vide,
        QStringLiteral("Les séries générées par le logiciel ne présentent pas de doublons."),
        vide,
        QStringLiteral("Le bouton vertical situé à droite permet d'annuler une série choisie."),
        vide,
        QStringLiteral("Le travail de l'utilisateur peut être imprimé et enregistré sous forme d'image dans le "
                       "dossier 'RESULTATS'."),
        QStringLiteral("La combinaison de touches 'alt + F9' permet d'accéder rapidement à ce dossier."),
        vide,
        vide,
        vide,
    };
    // The 20 entries above become 27 with these. The subtraction line replaced below is at index
    // 7, so adding or removing an entry before it means changing that index too.
    for (int i = 0; i < 7; ++i)
        lignes.append(espace);
    if (methode == Methode::cassage) {
        // The click breaks a ten instead of showing the compensation's marks;
        // the blank line given up at the end keeps the text within the window.
        lignes[7] = QStringLiteral(
            "Pour les soustractions, il faut cliquer sur le chiffre du haut qui prête une "
            "dizaine pour le barrer.");
        // Inserting at 7 puts this heading above the sentence just written there, which moves to
        // index 8. The list grows to 28 entries and removeLast brings it back to 27.
        lignes.insert(7, QStringLiteral("Soustractions : retenues par cassage."));
        lignes.removeLast();
    }
    return lignes;
}

void TForm4::montrermethode(Methode methode) {
    // The constructor fills Memo1 with the default method, the same one methode_ starts with, so
    // returning here on a first call with compensation still leaves the right text.
    if (methode == methode_) return;
    methode_ = methode;
    Memo1->setPlainText(lignesaide(methode).join(QLatin1Char('\n')));
}

TForm4::TForm4(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(661, 440);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 661, 33);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);

    Button1 = new QPushButton(QStringLiteral("fermer"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Coordinates are relative to Panel1: 585 + 75 = 660 and 2 + 30 = 32, just inside its 661 by
    // 33.
    Button1->setGeometry(585, 2, 75, 30);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 33, 661, 408);
    QFont arial(QStringLiteral("Liberation Sans"));
    arial.setPixelSize(13);
    Memo1->setFont(arial);
    Memo1->setReadOnly(true);
    // Comes after setReadOnly, which sets the interaction flags itself and would bring text
    // selection back.
    Memo1->setTextInteractionFlags(Qt::NoTextInteraction);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab
    Memo1->setPlainText(lignesaide().join(QLatin1Char('\n')));
    // Without this, eventFilter would not see Memo1's FocusIn.
    Memo1->installEventFilter(this);
}

void TForm4::Memo1Enter() {
    Button1->setFocus(Qt::OtherFocusReason);
}

bool TForm4::eventFilter(QObject* objet, QEvent* event) {
    if (objet == Memo1 && event->type() == QEvent::FocusIn)
        Memo1Enter();
    // The event still goes on to the base class; moving the focus does not consume it.
    return QDialog::eventFilter(objet, event);
}

void TForm4::keyPressEvent(QKeyEvent* event) {
    // "fermer" is the cancel button: Escape presses it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Button1->click();
        event->accept();
        // Returning here keeps QDialog from handling the same Escape and rejecting a second time.
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm4::showEvent(QShowEvent* event) {
    centrersurecran(*this);
    QDialog::showEvent(event);
    Button1->setFocus(Qt::OtherFocusReason);
}

}  // namespace colonnix
