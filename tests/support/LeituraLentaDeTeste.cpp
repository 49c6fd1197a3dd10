/*
 * Makes reads of a table slow and acts on the progress window that appears meanwhile. TabelaLenta
 * puts a view in the table's place, and ProgressoVisto, an event filter on the whole application,
 * notes when the window shows and schedules the test's action on it.
 */
#include "support/LeituraLentaDeTeste.h"

#include "platform/db/Connection.h"
#include "support/TeclasDeTeste.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace teste {

const char* const kConsultaLenta =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000000) SELECT COUNT(*) AS um FROM n";

namespace {

QString nomeGuardado(const QString& tabela) { return tabela + QStringLiteral("_lenta"); }

}  // namespace

TabelaLenta::TabelaLenta(qrv::db::Connection& con, const QString& tabela) : m_con(con), m_tabela(tabela) {
    m_con.execRaw(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(m_tabela, nomeGuardado(m_tabela)));
    // The count gives 300000000, so the condition holds for every row and the view returns the
    // same rows as the table, only later. The rename above has to come first, to free the name.
    m_con.execRaw(QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %2 WHERE (%3) > 0")
                      .arg(m_tabela, nomeGuardado(m_tabela), QString::fromLatin1(kConsultaLenta)));
}

TabelaLenta::~TabelaLenta() {
    try {
        // The view goes first, because the table cannot take its name back while the view holds
        // it.
        m_con.execRaw(QStringLiteral("DROP VIEW %1").arg(m_tabela));
        m_con.execRaw(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(nomeGuardado(m_tabela), m_tabela));
    } catch (const std::exception&) {
        // The test has failed already; its database is thrown away.
    }
}

ProgressoVisto::ProgressoVisto(std::function<void(QWidget*)> acao) : m_acao(std::move(acao)) {
    m_relogio.start();
    qApp->installEventFilter(this);
}

ProgressoVisto::~ProgressoVisto() { qApp->removeEventFilter(this); }

bool ProgressoVisto::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::Show && w && w->objectName() == QLatin1String("frmProgressoDoRelatorio")) {
        mostradoAos << m_relogio.elapsed();
        // Run later from the event loop, not inside the show event; with w as the timer's context,
        // the action is dropped if the window is destroyed first.
        if (m_acao) QTimer::singleShot(100, w, [this, w] { m_acao(w); });
    }
    return false;
}

void clicaCancelar(QWidget* progresso) { progresso->findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click(); }

void teclaEsc(QWidget* progresso) { tecla(progresso, Qt::Key_Escape); }

int progressosVisiveis() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmProgressoDoRelatorio") && w->isVisible()) ++n;
    return n;
}

}  // namespace teste
