// A later start of the program in miniature: sends one open request per path
// to the program listening under the name, and exits with 0 when every
// request was acknowledged.
#include <QCoreApplication>
#include <QStringList>

#include "shell/ShellOpenServer.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    return sendShellOpenRequests(arguments[1], arguments.mid(2)) ? 0 : 1;
}
