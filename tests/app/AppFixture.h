#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include "file/ProjectFile.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/ViewState.h"

// Answers every message box that comes up while it lives: records its text
// and presses the button with the given text (or closes the box).
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(const QString &button = QString()) : m_button(button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start(10);
    }
    // Presses the buttons in turn, one a box; the last one from then on.
    explicit BoxAnswerer(const QStringList &buttons) : BoxAnswerer(buttons.value(0))
    {
        m_next = buttons.mid(1);
    }

    QStringList texts;

private:
    void answer()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        const QString wanted = m_button;
        if (!m_next.isEmpty())
            m_button = m_next.takeFirst();
        for (QAbstractButton *button : box->buttons())
            if (wanted.isEmpty() || button->text() == wanted) {
                button->click();
                return;
            }
        box->close();
    }

    QString m_button;
    QStringList m_next;
    QTimer m_timer;
};

// Writes the default new project to a file.
inline QString writeDefaultProject(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    Analysis project;
    project.project = defaultProject();
    project.model = defaultAnalysisModel();
    return ProjectFile().writeFile(project, ViewState(), path).message();
}
