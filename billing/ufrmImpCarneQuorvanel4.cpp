#include "billing/ufrmImpCarneQuorvanel4.h"

#include "ui_ufrmImpCarneQuorvanel4.h"

#include "app/Geral.h"
#include "app/GeralConsultas.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "billing/ufrmImpCarnePai.h"
#include "records/qrvHistorico.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/report/preview/Printing.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

QRV_REGISTRA_JANELA(TfrmImpCarneQuorvanel4)

using namespace qrv::faturas;

namespace {
constexpr int kCuponsPorFolha = 4;
// In the order of contrato(i), for the message that names the wrong field.
const char* const kOrdinais[] = {"primeiro", "segundo", "terceiro", "quarto"};

// Refuses empty text and also signs and inner spaces; toLongLong alone would accept "+12" or
// "-12".
bool soDigitos(const QString& texto) {
    for (QChar c : texto)
        if (!c.isDigit()) return false;
    return !texto.isEmpty();
}
}  // namespace

TfrmImpCarneQuorvanel4::TfrmImpCarneQuorvanel4(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpCarneQuorvanel4>()) {
    ui->setupUi(this);
    edtPrimeiroContrato = ui->edtPrimeiroContrato;
    edtSegundoContrato = ui->edtSegundoContrato;
    edtTerceiroContrato = ui->edtTerceiroContrato;
    edtQuartoContrato = ui->edtQuartoContrato;
    edtRefInicial = ui->edtRefInicial;
    edtRefFinal = ui->edtRefFinal;
    chbParcelaUnica = ui->chbParcelaUnica;
    pnlMensagens = ui->pnlMensagens;
    lblMensagem = ui->lblMensagem;
    rdbMensagensPadrao = ui->rdbMensagensPadrao;
    rdbMensagensPersonalizadas = ui->rdbMensagensPersonalizadas;
    QLineEdit* msgs[6] = {ui->edtMsg1, ui->edtMsg2, ui->edtMsg3, ui->edtMsg4, ui->edtMsg5, ui->edtMsg6};
    for (int i = 0; i < 6; ++i) edtMsg[i] = msgs[i];
    btnMensagens = ui->btnMensagens;
    btnImprimir = ui->btnImprimir;
    btnVisualizar = ui->btnVisualizar;

    // The slash belongs to the mask and thus to text(), which the period check, the report title
    // and the history all read.
    for (QLineEdit* ref : {edtRefInicial, edtRefFinal}) ref->setInputMask(QStringLiteral("99/9999; "));
    connect(btnImprimir, &QPushButton::clicked, this, qrv::guarded([this] { ImprimeCarne(false); }));
    connect(btnVisualizar, &QPushButton::clicked, this, qrv::guarded([this] { ImprimeCarne(true); }));
    connect(btnMensagens, &QPushButton::clicked, this,
            qrv::guarded([this] { AlternaPainelMensagens(pnlMensagens->isHidden()); }));
    connect(chbParcelaUnica, &QCheckBox::clicked, this, qrv::guarded([this] { chbParcelaUnicaClick(); }));
    // clicked comes from the user only, not from setChecked. Code that changes the choice
    // therefore calls the matching method itself, as FormShow and the handler below do.
    connect(rdbMensagensPadrao, &QRadioButton::clicked, this, [this] { rdbMensagensPadraoClick(); });
    connect(rdbMensagensPersonalizadas, &QRadioButton::clicked, this, [this] { rdbMensagensPersonalizadasClick(); });
    for (QLineEdit* m : edtMsg)
        connect(m, &QLineEdit::textChanged, this, [this] {
            // Typing a message chooses the personalised ones; emptying them for the standard ones does not.
            if (m_limpandoMensagens) return;
            rdbMensagensPersonalizadas->setChecked(true);
            rdbMensagensPersonalizadasClick();
        });
}

TfrmImpCarneQuorvanel4::~TfrmImpCarneQuorvanel4() = default;

// `i` runs from 0 to 3 and is not checked. The order must match kOrdinais, since both are used
// with the same index.
QLineEdit* TfrmImpCarneQuorvanel4::contrato(int i) const {
    QLineEdit* const edits[] = {edtPrimeiroContrato, edtSegundoContrato, edtTerceiroContrato, edtQuartoContrato};
    return edits[i];
}

// Every show starts again with the panel closed, the current month to December by the server's
// date, and the standard messages. Texts typed earlier are erased by rdbMensagensPadraoClick.
void TfrmImpCarneQuorvanel4::FormShow() {
    CentraSobreAJanelaPrincipal(*this);
    AlternaPainelMensagens(false);
    const QDate hoje = DataServidor().date();
    edtRefInicial->setText(hoje.toString(QStringLiteral("MM/yyyy")));
    edtRefFinal->setText(QStringLiteral("12/") + hoje.toString(QStringLiteral("yyyy")));
    rdbMensagensPadrao->setChecked(true);
    rdbMensagensPadraoClick();
    edtPrimeiroContrato->setFocus();
}

void TfrmImpCarneQuorvanel4::AlternaPainelMensagens(bool mostra) {
    pnlMensagens->setVisible(mostra);
    btnMensagens->setIcon(style()->standardIcon(mostra ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    AjustaAltura();
    // With the standard messages chosen the edits are disabled and could not take the focus.
    if (mostra && edtMsg[0]->isEnabled()) edtMsg[0]->setFocus();
}

// To be called after each change of visibility. The layout is activated first so that the size
// hints count the new state; in an MDI area the surrounding subwindow is resized in height only,
// otherwise the window itself is.
void TfrmImpCarneQuorvanel4::AjustaAltura() {
    if (layout()) layout()->activate();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->resize(sub->width(), sub->minimumSizeHint().height());
    } else {
        adjustSize();
    }
}

// Empties and disables the six edits and gives them the button colour as background, so that they
// look inactive.
void TfrmImpCarneQuorvanel4::rdbMensagensPadraoClick() {
    lblMensagem->setVisible(false);
    AjustaAltura();
    // clear() emits textChanged for an edit that held text. Without the flag that signal would
    // choose the personalised messages again, in the middle of choosing the standard ones.
    m_limpandoMensagens = true;
    for (QLineEdit* m : edtMsg) {
        m->clear();
        m->setEnabled(false);
        QPalette p = m->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        m->setPalette(p);
    }
    m_limpandoMensagens = false;
}

void TfrmImpCarneQuorvanel4::rdbMensagensPersonalizadasClick() {
    // The label goes with the panel: choosing the personalised messages while the panel is closed
    // must not bring it up alone.
    lblMensagem->setVisible(pnlMensagens->isVisible());
    AjustaAltura();
    for (QLineEdit* m : edtMsg) {
        m->setEnabled(true);
        QPalette p = m->palette();
        p.setColor(QPalette::Base, Qt::white);
        m->setPalette(p);
    }
}

// Ticking the box fixes both references to January of the year stored in parameter 3 and locks
// them: a vlData of 10/05/2024 gives "01/2024" twice. Without that row the year is 0. Unticking
// only unlocks the fields and leaves the references as they are.
void TfrmImpCarneQuorvanel4::chbParcelaUnicaClick() {
    if (chbParcelaUnica->isChecked()) {
        qrv::db::Query q(DM->ADOConnection1);
        q.setSql(QStringLiteral("SELECT vlData FROM cntParametro WHERE idParametro = 3"));
        q.open();
        const QString ano = QString::number(q.isEmpty() ? 0 : q.asDateTime(QStringLiteral("vlData")).date().year());
        edtRefInicial->setText(QStringLiteral("01/") + ano);
        edtRefFinal->setText(QStringLiteral("01/") + ano);
    }
    edtRefInicial->setEnabled(!chbParcelaUnica->isChecked());
    edtRefFinal->setEnabled(!chbParcelaUnica->isChecked());
}

void TfrmImpCarneQuorvanel4::Recusa(const QString& mensagem, QWidget* foco) {
    MSG_OK(mensagem, true);
    if (foco) foco->setFocus();
}

MensagensDoCarne TfrmImpCarneQuorvanel4::Mensagens() const {
    MensagensDoCarne m;
    m.padrao = !rdbMensagensPersonalizadas->isChecked();
    // Six texts here, where the windows derived from TfrmImpCarnePai fill four.
    for (int i = 0; i < 6; ++i) m.personalizadas[i] = edtMsg[i]->text();
    return m;
}

// The checks run from cheap to costly: first the fields themselves, then the database, and the
// coupon rows last. Each refusal leaves before anything is printed or recorded.
void TfrmImpCarneQuorvanel4::ImprimeCarne(bool Visualiza) {
    for (int i = 0; i < 4; ++i)
        if (contrato(i)->text().trimmed().isEmpty())
            return Recusa(QStringLiteral("Você deve digitar quatro números de contrato."), edtPrimeiroContrato);
    QList<qint64> codigos;
    QStringList textos;
    for (int i = 0; i < 4; ++i) {
        const QString texto = contrato(i)->text().trimmed();
        bool ok = soDigitos(texto);
        const qint64 codigo = texto.toLongLong(&ok);
        // `ok` is false for a number too large for a qint64, which soDigitos lets through because
        // it looks only at the characters.
        if (!soDigitos(texto) || !ok)
            return Recusa(QStringLiteral("O %1 número contrato está errado! Digite apenas números")
                              .arg(QString::fromLatin1(kOrdinais[i])),
                          contrato(i));
        codigos << codigo;
        // Rebuilt from the number, so "00123" becomes "123" and the later messages, the print-shop
        // question and the history use one form.
        textos << QString::number(codigo);
    }
    const PeriodoDoCarne periodo = PeriodoDasReferencias(edtRefInicial->text(), edtRefFinal->text());
    if (!periodo.inicio.isValid()) return Recusa(QStringLiteral("A primeira data digitada está errada!"), edtRefInicial);
    if (!periodo.fim.isValid()) return Recusa(QStringLiteral("A segunda data digitada está errada!"), edtRefFinal);

    // A code of no contract would print as missing coupons on every sheet.
    const QList<qint64> faltam = ContratosInexistentes(DM->ADOConnection1, codigos);
    // Lists all missing contracts in one message and focuses the first field that holds the first
    // of them, also when the same code was typed twice.
    if (!faltam.isEmpty()) {
        QStringList linhas;
        for (qint64 c : faltam) linhas << QStringLiteral("    O contrato %1 não foi encontrado.").arg(c);
        return Recusa(QStringLiteral("Não é possível imprimir os quatro carnês, pois há contratos que não existem!\r\r") +
                          linhas.join(QStringLiteral("\r")),
                      contrato(static_cast<int>(codigos.indexOf(faltam.front()))));
    }
    // Asked for each contract that has invoices from the print shop, up to four times; a single No
    // stops the print for all four.
    for (const QString& t : textos)
        if (!PodeReimprimirDaGrafica(t, periodo)) {
            edtRefInicial->setFocus();
            return;
        }
    if (periodo.fim <= periodo.inicio)
        return Recusa(QStringLiteral("ERRO: A primeira data de vencimento não deve ser maior que a segunda!"), edtRefInicial);

    QList<int> folhas;
    for (qint64 c : codigos) folhas << FolhasDoCarne(DM->ADOConnection1, c, periodo);
    // All counts are equal exactly when the first one occurs as often as there are entries: for 3,
    // 3, 3, 2 it occurs 3 times out of 4 and the print is refused. The message then shows the
    // count of each contract.
    if (folhas.count(folhas.front()) != folhas.size()) {
        QStringList linhas;
        for (int i = 0; i < 4; ++i) linhas << QStringLiteral("    O contrato %1 possui %2 folhas.").arg(textos[i]).arg(folhas[i]);
        return Recusa(QStringLiteral("Não é possível imprimir os quatro carnês, pois eles não têm a mesma quantidade de folhas!\r\r") +
                          linhas.join(QStringLiteral("\r")),
                      nullptr);
    }

    std::shared_ptr<qrv::report::MemoryDataSet> linhas;
    // When the reading returns false, the method ends before the report is touched, and no history
    // is written.
    if (!qrv::janelas::LeRelatorio(this, [&](qrv::janelas::LeituraDoRelatorio& leitura) {
            linhas = MontaCarneDeContratos(DM->ADOConnection1, codigos, periodo, chbParcelaUnica->isChecked(), Mensagens(),
                                           TfrmImpCarnePai::CopyrightDoCarne(), kCuponsPorFolha, leitura.abertura());
        }))
        return;
    frxReport.load(QStringLiteral("CarneQuorvanel.fr3"));
    frxReport.setNow(DataServidor());
    frxReport.setDataSet(QStringLiteral("Carne"), linhas);
    frxReport.setVariable(QStringLiteral("Periodo"),
                          QStringLiteral("Período: ") + edtRefInicial->text() + QStringLiteral(" a ") + edtRefFinal->text());

    // The history says the booklets were printed: written once they were, not when the preview is
    // only looked at.
    bool gravado = false;
    // `gravado` limits the history to one round per call, even if the preview reports several
    // outputs. The lambda refers to a local variable, so it must not be called after ImprimeCarne
    // has returned.
    auto grava = [this, &gravado, textos] {
        if (gravado) return;
        gravado = true;
        for (const QString& t : textos) InsertHistoricoContrato(t);
    };
    // In the preview the callback writes the history at an output; a direct print writes it only
    // when print returns true.
    if (Visualiza) qrv::report::showPreview(frxReport, this, [&grava](qrv::report::Output) { grava(); });
    else if (qrv::report::print(frxReport, false, this)) grava();
}

// Looks up the key that belongs to the typed code and writes nothing when there is none. Each call
// catches its own errors, so a failure for one contract does not keep the others from getting
// their rows.
void TfrmImpCarneQuorvanel4::InsertHistoricoContrato(const QString& cdContrato) {
    try {
        qrv::db::Query q(DM->ADOConnection1);
        q.setSql(QStringLiteral("SELECT idContrato FROM qrvContrato WHERE cdContrato = :cd"));
        q.bind(QStringLiteral("cd"), cdContrato.toLongLong()).open();
        const int idContrato = q.isEmpty() ? 0 : q.asInteger(QStringLiteral("idContrato"));
        if (idContrato <= 0) return;
        qrv::registros::contratos::GravaHistoricoContrato(
            DM->ADOConnection1, idContrato, Sessao().idUsuario, false,
            qrv::registros::contratos::historico::ImpressaoCarneManutencao(edtRefInicial->text(), edtRefFinal->text()));
    } catch (const std::exception&) {
        MSG_OK(QStringLiteral("Erro Ao Inserir Histórico"));
    }
}
