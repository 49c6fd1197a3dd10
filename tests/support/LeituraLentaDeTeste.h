#pragma once
// What the tests of a report's cancellable reads share: a statement of many seconds, a table whose
// reads take as long, and the report's progress window ("frmProgressoDoRelatorio") seen and acted on
// as the clerk acts on it.
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;
namespace qrv::db {
class Connection;
}

namespace teste {

// A statement of many seconds on either engine, that only counts (its one column: "um").
extern const char* const kConsultaLenta;

// While it lives, a statement that names `tabela` (a table) takes many seconds before its first row,
// on any connection: the table is renamed and a view of its name reads it after a long count. The
// views and foreign keys that name the table follow it under its new name, so only the statements
// that name it themselves slow down. Its end puts the table back.
class TabelaLenta {
public:
    TabelaLenta(qrv::db::Connection& con, const QString& tabela);
    ~TabelaLenta();
    TabelaLenta(const TabelaLenta&) = delete;
    TabelaLenta& operator=(const TabelaLenta&) = delete;

private:
    qrv::db::Connection& m_con;
    QString m_tabela;
};

// Every showing of the report's progress window while it lives, with the time since it began; and,
// when given, what the clerk does on the window once it shows (from the event loop the window runs).
class ProgressoVisto : public QObject {
public:
    explicit ProgressoVisto(std::function<void(QWidget*)> acao = {});
    ~ProgressoVisto() override;
    QList<qint64> mostradoAos;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<void(QWidget*)> m_acao;
    QElapsedTimer m_relogio;
};

// The clerk's ways to stop the read on the progress window: its "Cancelar", and Esc.
void clicaCancelar(QWidget* progresso);
void teclaEsc(QWidget* progresso);

// How many progress windows are visible.
int progressosVisiveis();

}  // namespace teste
