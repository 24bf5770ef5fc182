#include "app/MissingFileNotice.h"

#include <QMessageBox>

#include "model/Version.h"

MissingFileNotice::MissingFileNotice(QWidget *window) : QObject(window), m_window(window)
{
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(RefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        if (m_box)
            m_box->setText(text());
    });
}

bool MissingFileNotice::add(const QString &path)
{
    if (!m_box) {
        m_box = new QMessageBox(QMessageBox::Warning, programName(), QString(), QMessageBox::Ok,
                                m_window);
        connect(m_box, &QDialog::finished, this, [this] {
            if (m_paths.size() > MaxListed)
                emit countedFiles(countLine());
        });
    }
    // A box that was dismissed starts a new list.
    if (!m_box->isVisible())
        m_paths.clear();
    m_paths << path;
    if (m_box->isVisible()) {
        if (!m_refresh.isActive())
            m_refresh.start();
    } else {
        m_box->setText(text());
        m_box->open();
    }
    return m_paths.size() <= MaxListed;
}

QMessageBox *MissingFileNotice::box() const
{
    return m_box;
}

QString MissingFileNotice::text() const
{
    QStringList lines;
    // Twelve paths give ten named lines and a last line that counts 2.
    for (const QString &path : m_paths.mid(0, MaxListed))
        lines << tr("\"%1\"文件不存在").arg(path);
    if (m_paths.size() > MaxListed)
        lines << countLine();
    return lines.join(QLatin1Char('\n'));
}

QString MissingFileNotice::countLine() const
{
    return tr("另有%1个文件不存在").arg(m_paths.size() - MaxListed);
}
