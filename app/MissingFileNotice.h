#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QMessageBox;
class QWidget;

// The one message box that tells of files asked for from outside the program
// that do not exist. Requests come in any number and at any pace, so a box
// that is already up takes the later files into its list instead of another
// box opening over it; the box does not block the event loop, and its text
// follows the list at most every RefreshMs, as laying it out is not cheap.
class MissingFileNotice : public QObject {
    Q_OBJECT
public:
    explicit MissingFileNotice(QWidget *window);

    // Adds the file to the box, which comes up if it is not up yet. True
    // when the box names the file, false when it only counts it.
    bool add(const QString &path);
    // The box while it is up.
    QMessageBox *box() const;

    // The most files the box names; the rest it counts.
    static constexpr int MaxListed = 10;
    static constexpr int RefreshMs = 100;

signals:
    // When the box is dismissed: the line that counts the files it did not
    // name, if there were any.
    void countedFiles(const QString &line);

private:
    QString text() const;
    QString countLine() const;

    QWidget *m_window;
    QPointer<QMessageBox> m_box;
    QStringList m_paths;
    QTimer m_refresh;
};
