// The yardstick of the start-up benchmark: an empty full-screen Qt Widgets window.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("fenetre vide");
    // Without a window manager full screen is only a wish: give the window the
    // screen's size itself, as the program does, so that both draw as much.
    if (const QScreen* s = QGuiApplication::primaryScreen()) w.setGeometry(s->geometry());
    w.showFullScreen();
    return app.exec();
}
