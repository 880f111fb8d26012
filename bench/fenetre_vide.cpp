// The yardstick of the start-up benchmark: an empty full-screen Qt Widgets window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("fenetre vide");
    w.showFullScreen();
    return app.exec();
}
