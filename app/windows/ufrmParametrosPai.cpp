/*
 * Saves the settings of a window as one transaction and passes single reads, writes and deletions
 * on to Parametros. Salvar begins the transaction, calls the virtual btnSalvarClick and commits
 * only if m_confirmado was raised, which the base handler does. Parametros is built on the same
 * connection as the transaction, and that makes its writes part of it.
 */
#include "app/windows/ufrmParametrosPai.h"

#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Transaction.h"
#include "platform/ui/AreaMdi.h"
#include "ui_ufrmParametrosPai.h"

#include <QPushButton>
#include <QTabWidget>
#include <exception>

TfrmParametrosPai::TfrmParametrosPai(QWidget* parent)
    : TfrmSimples(parent),
      Parametros(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmParametrosPai>()) {
    ui->setupUi(this);
    PGC = ui->PGC;
    btnSalvar = ui->btnSalvar;
    connect(btnSalvar, &QPushButton::clicked, this, qrv::guarded([this] { Salvar(); }));
}

void TfrmParametrosPai::Salvar() {
    qrv::db::Connection& con = DM->ADOConnection1;
    // Cleared on each click, or the confirmation of an earlier save would commit the writes of a
    // descendant that stopped halfway.
    m_confirmado = false;
    // With defer_lock nothing starts here; begin() stands inside the try so that its failure is
    // reported like that of a write.
    qrv::db::Transaction transacao(con, std::defer_lock);
    try {
        transacao.begin();
        btnSalvarClick();
        // An override that returns without calling the base handler ends here: its writes are
        // undone and this class shows no message, so the override has to tell the user why.
        if (!m_confirmado) {
            transacao.rollback();
            return;
        }
        transacao.commit();
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("Os parâmetros não foram gravados.\r") + transacao.rollbackAndTell(QString::fromUtf8(e.what())), true);
        return;
    }
    // Kept outside the try: the settings are already committed, so a failure in this hook must not
    // be reported as settings that were not saved.
    ParametrosGravados();
    MSG_OK(QStringLiteral("Parâmetros gravados."));
}

TfrmParametrosPai::~TfrmParametrosPai() = default;

void TfrmParametrosPai::FormShow() {
    TfrmSimples::FormShow();
    if (PGC->count() > 0) PGC->setCurrentIndex(0);
    qrv::ui::centralizaNaJanelaPrincipal(*this);
}

void TfrmParametrosPai::btnSalvarClick() { m_confirmado = true; }

void TfrmParametrosPai::GravaParametro(const QString& nmParametro, const QString& dsParametro,
                                       const QVariant& vlInteiro_a_Localizar, const QVariant& Valor_a_Gravar,
                                       TTipoParametro Tipo) {
    Parametros.GravaParametro(nmParametro, dsParametro, vlInteiro_a_Localizar, Valor_a_Gravar, Tipo);
}

QVariant TfrmParametrosPai::LeParametro(const QString& nmParametro, const QVariant& vlInteiro_a_Localizar,
                                        const QVariant& ValorDefault, TTipoParametro Tipo) {
    return Parametros.LeParametro(nmParametro, vlInteiro_a_Localizar, ValorDefault, Tipo);
}

int TfrmParametrosPai::MontaQry(const QVariant& nmParametro, const QVariant& vlInteger) {
    return Parametros.MontaQry(nmParametro, vlInteger);
}

void TfrmParametrosPai::SalvaParametro(const QString& nmParametro, const QString& dsParametro, const QVariant& vlTexto,
                                       const QVariant& vlReal, const QVariant& vlInteger, const QVariant& vlData,
                                       bool vlBoolean, const QVariant& vlMemo, const QString& FiltroBusca,
                                       const QVariantMap& ParametrosDoFiltro) {
    // Set again on each call, so the write carries the user of the session at that moment.
    Parametros.idUsuarioLogado = Sessao().idUsuario;
    Parametros.SalvaParametro(nmParametro, dsParametro, vlTexto, vlReal, vlInteger, vlData, vlBoolean, vlMemo,
                              FiltroBusca, ParametrosDoFiltro);
}

void TfrmParametrosPai::ExcluiParametro(int idParametro) { Parametros.ExcluiParametro(idParametro); }

void TfrmParametrosPai::ExcluiParametro(const QString& nmParametro, const QString& dsParametro) {
    Parametros.ExcluiParametro(nmParametro, dsParametro);
}
