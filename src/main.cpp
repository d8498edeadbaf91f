#include "app/forms/TApplicationRunner.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return TApplicationRunner().Run();
}
