#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

// The picture dialog (图像): the picture at its natural size with 载入 (from a file), 输出 (to
// a file), 清除, 取消 and 确定. On 确定 the caller takes Data() and Ext(); an emptied
// picture has no bytes.
class TImageDlgFrm : public QDialog
{
public:
    TImageDlgFrm(const QByteArray& data, const QString& ext, QWidget* parent = nullptr);

    const QByteArray& Data() const { return m_data; }
    // The file extension in lower case with its dot (".jpg").
    const QString& Ext() const { return m_ext; }
    const QImage& Picture() const { return m_picture; }

    void LoadFromFile();
    void SaveToFile();
    void ClearPicture();

    // Shows the dialog; true on 确定, with data and ext then holding its picture.
    static bool EditPicture(QByteArray& data, QString& ext, QWidget* parent);

private:
    void ShowPicture();

    QByteArray m_data;
    QString m_ext;
    QImage m_picture;
    QLabel* m_label;
};
