// Reads an .xls for the program in a process of its own (see TIsolatedXlsReader).
#include "exchange/TIsolatedXlsReader.h"

int main(int argc, char* argv[])
{
    return TIsolatedXlsReader::ChildMain(argc, argv);
}
