#include "app/windows/LeituraDoRelatorio.h"

#include "app/Mensagens.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace qrv::janelas {

namespace {

// How long a report's reads run before their progress window shows, and the least a read runs
// before it shows (a quick read after a slow one shows none).
constexpr qint64 kProgressoAposMs = 1000;
constexpr qint64 kProgressoAposAoMenosMs = 250;
// How often a cancel is asked again until the read ends (one asked before the statement started
// reaches nothing).
constexpr int kInsisteNoCancelamentoMs = 100;

// The progress window of a report's long read: "Cancelar", Esc or the title bar's close ask for the
// cancel once, and the window then waits for the read to end.
class ProgressoDaLeitura : public QDialog {
public:
    ProgressoDaLeitura(QWidget* parent, std::function<void()> aoCancelar) : QDialog(parent), m_aoCancelar(std::move(aoCancelar)) {
        setObjectName(QStringLiteral("frmProgressoDoRelatorio"));
        setWindowTitle(parent->windowTitle());
        setWindowModality(Qt::ApplicationModal);
        setMinimumWidth(320);
        auto* lay = new QVBoxLayout(this);
        m_texto = new QLabel(QStringLiteral("Buscando os dados do relatório...\nAguarde."), this);
        m_texto->setObjectName(QStringLiteral("lblProgresso"));
        lay->addWidget(m_texto);
        auto* barra = new QProgressBar(this);
        barra->setRange(0, 0);  // no end known: the bar moves while the read runs
        lay->addWidget(barra);
        m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
        m_cancelar->setAutoDefault(false);
        lay->addWidget(m_cancelar, 0, Qt::AlignRight);
        connect(m_cancelar, &QPushButton::clicked, this, qrv::guarded([this] { cancela(); }));
    }
    void reject() override { cancela(); }  // Esc

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        cancela();
    }

private:
    void cancela() {
        if (!m_cancelar->isEnabled()) return;
        m_cancelar->setEnabled(false);
        m_texto->setText(QStringLiteral("Cancelando..."));
        m_aoCancelar();
    }
    std::function<void()> m_aoCancelar;
    QLabel* m_texto;
    QPushButton* m_cancelar;
};

// While it lives, the window's close (by the program: the clerk's clicks wait or go to the progress
// window) also cancels the read, which then ends at once; the window closes as asked.
class CancelaAoFechar : public QObject {
public:
    CancelaAoFechar(QWidget* janela, std::function<void()> cancela) : m_janela(janela), m_cancela(std::move(cancela)) {
        if (m_janela) m_janela->installEventFilter(this);
    }
    ~CancelaAoFechar() override {
        if (m_janela) m_janela->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_janela && e->type() == QEvent::Close) m_cancela();
        return false;
    }

private:
    QPointer<QWidget> m_janela;
    std::function<void()> m_cancela;
};

}  // namespace

LeituraDoRelatorio::LeituraDoRelatorio(QWidget* janela) : m_janela(janela) { m_desde.start(); }

void LeituraDoRelatorio::abre(qrv::db::Query& qry) {
    if (qry.connection().inTransaction()) {
        AbreAgora(qry);
        return;
    }
    qry.setPackedRows(true);
    // The loop is declared before the read, whose thread it outlives: the read's end wakes it.
    QEventLoop laco;
    qrv::db::CancellableRead leitura(qry, [&laco] { QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection); });
    QTimer aposUmSegundo;
    aposUmSegundo.setSingleShot(true);
    QObject::connect(&aposUmSegundo, &QTimer::timeout, &laco, &QEventLoop::quit);
    aposUmSegundo.start(static_cast<int>(std::max(kProgressoAposAoMenosMs, kProgressoAposMs - m_desde.elapsed())));
    QTimer insiste;
    QObject::connect(&insiste, &QTimer::timeout, &laco, [&leitura] { leitura.cancel(); });
    const auto cancela = [&] {
        leitura.cancel();
        insiste.start(kInsisteNoCancelamentoMs);
    };
    const QPointer<QWidget> janela = m_janela;
    CancelaAoFechar aoFechar(janela, cancela);
    // A child of the window: gone with it, whichever goes first.
    QPointer<ProgressoDaLeitura> progresso;
    bool mostrado = false;
    while (!leitura.isDone()) {
        if (!mostrado && !aposUmSegundo.isActive() && janela) {
            mostrado = true;
            progresso = new ProgressoDaLeitura(janela, cancela);
            progresso->show();
        }
        // Before the progress window, the clerk's clicks and keys wait (as they did while the read
        // ran on this thread); with it, the modal window takes them.
        laco.exec(mostrado ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    delete progresso.data();
    leitura.finish(qry);
}

qrv::db::OpenQuery LeituraDoRelatorio::abertura() {
    return [this](qrv::db::Query& qry) { abre(qry); };
}

void LeituraDoRelatorio::AbreAgora(qrv::db::Query& qry) {
    // A report's rows are many and read once by the layout: kept packed, at a fraction of the memory.
    qry.setPackedRows(true);
    qry.open();
    // A report's statement is prepared afresh at its next run, so that the server plans it for that
    // run's values: a statement kept and run again gets, after a few runs, one plan for any values
    // (PostgreSQL's generic plan), blind to how few rows a period or a branch selects.
    qry.connection().forgetPrepared(qry.sql());
}

void AvisaRelatorioCancelado() { MSG_OK(QStringLiteral("Relatório cancelado.")); }

bool LeRelatorio(QWidget* janela, const std::function<void(LeituraDoRelatorio&)>& leituras) {
    try {
        LeituraDoRelatorio leitura(janela);
        leituras(leitura);
        return true;
    } catch (const qrv::db::ReadCancelled&) {
        AvisaRelatorioCancelado();
        return false;
    }
}

}  // namespace qrv::janelas
