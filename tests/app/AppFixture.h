#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include "file/FileSys.h"
#include "model/DataCenter.h"

// Answers every message box that comes up while it lives: records its text
// and presses the button with the given text (or closes the box).
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(const QString &button = QString()) : m_button(button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start(10);
    }

    QStringList texts;

private:
    void answer()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        for (QAbstractButton *button : box->buttons())
            if (m_button.isEmpty() || button->text() == m_button) {
                button->click();
                return;
            }
        box->close();
    }

    QString m_button;
    QTimer m_timer;
};

// Writes the default new project to a file.
inline QString writeDefaultProject(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    DataCenter project;
    project.setDefaultProject();
    return FileSys().writeFile(project, path);
}
