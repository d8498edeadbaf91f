#include "personnel/forms/TEmpoffAddFrm.h"

TEmpoffAddFrm::TEmpoffAddFrm(QWidget* parent) : TEmpoffEditFrm(nullptr, nullptr, parent) {}

TEmpoffAddFrm* TEmpoffAddFrm::OpenFirst()
{
    auto* window = new TEmpoffAddFrm();
    OpenModuleWindow(window);
    window->RegisterNavWindow();
    window->ShowNext();
    return window;
}
