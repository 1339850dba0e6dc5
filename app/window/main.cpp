// draw-on-me: the window "Draw on me".

#include <QApplication>
#include <cstdlib>

#include "app/window/form_window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    drawonme::FormWindow window;
    if (!window.raiseLoad()) {
        return EXIT_FAILURE;
    }
    window.show();
    return QApplication::exec();
}
