#pragma once

#include "personnel/REmpimg.h"

#include <QFrame>
#include <functional>

class QPushButton;
class TqmImageBox;

// The images of an employee on the profile editor: a tile per image with its subject, and
// 添加 (from a file), 打开 (view, replace from a file or clear: TImageDlgFrm), 输出 (save to a
// file), 删除 and 重命名. The frame keeps
// the whole array with each entry's state (new, changed, removed) for the save; a new entry
// deleted again is dropped, so the save writes nothing for it.
class TEmpimagesFra : public QFrame
{
    Q_OBJECT
public:
    explicit TEmpimagesFra(QWidget* parent = nullptr);

    // Takes the array as stored: every entry unchanged.
    void LoadImages(const REmpimgs& images);
    const REmpimgs& Images() const { return m_images; }
    TqmImageBox* ImageBox() const { return m_box; }

    void AddImage();
    void OpenImage();
    void SaveImageToFile();
    void DeleteImage();
    void RenameImage();

    // Any change of the images.
    std::function<void()> OnChange;

private:
    void ShowTiles();
    void UpdateButtons();
    // The array position of the selected tile, -1 without one.
    int SelectedIndex() const;
    void Changed();

    TqmImageBox* m_box;
    QPushButton* m_add;
    QPushButton* m_open;
    QPushButton* m_save;
    QPushButton* m_delete;
    QPushButton* m_rename;
    REmpimgs m_images;
    int m_nextNewId = -1;
};
