#include "application.h"

#include "errorreport.h"

MirtanApplication::MirtanApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool MirtanApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
