#include "application.h"
#include "mainwindow.h"

int main(int argc, char *argv[])
{
    MirtanApplication app(argc, argv);
    TForm1 form;
    form.show();
    return app.exec();
}
