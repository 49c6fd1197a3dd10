/*
 * Lists the pre-sale contracts of a period and opens the attendance of the one selected. FormShow
 * fills the branch list, sets the period to the server's current month and runs the first query;
 * the refresh button validates both date texts before running it again. Each row carries two keys,
 * the contract as the item's key and the sale in a hidden column, and btnAtenderClick hands both
 * to the modal window. The list is read again only when that window ends with mrOk.
 */
#include "contracts/ufrmSolicitacaoPreVenda.h"

#include "ui_ufrmSolicitacaoPreVenda.h"

#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "records/qrvContrato.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/ufrmVisualizarArquivosPreVenda.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmSolicitacaoPreVenda)

namespace {
constexpr int kColunaVenda = 5;  // hidden: the sale of the row
using qrv::registros::chaves::kStatusPreVenda;
}  // namespace

TfrmSolicitacaoPreVenda::TfrmSolicitacaoPreVenda(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmSolicitacaoPreVenda>()) {
    ui->setupUi(this);
    cbbFilial = ui->cbbFilial;
    edtDtInicio = ui->edtDtInicio;
    edtDtFim = ui->edtDtFim;
    btnAtualizar = ui->btnAtualizar;
    btnAtender = ui->btnAtender;
    LSV = ui->LSV;
    // Widths of the five visible columns, indexes 0 to 4; index 5 keeps the sale number and stays
    // hidden.
    const int larguras[] = {90, 80, 280, 180, 200};
    for (int i = 0; i < 5; ++i) LSV->setColumnWidth(i, larguras[i]);
    LSV->setColumnHidden(kColunaVenda, true);
    connect(btnAtualizar, &QPushButton::clicked, this, qrv::guarded([this] { btnAtualizarClick(); }));
    connect(btnAtender, &QPushButton::clicked, this, qrv::guarded([this] { btnAtenderClick(); }));
    connect(LSV, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { btnAtenderClick(); }));
}

// Defined here because the unique_ptr needs the complete Ui type, which the header only
// forward-declares.
TfrmSolicitacaoPreVenda::~TfrmSolicitacaoPreVenda() = default;

void TfrmSolicitacaoPreVenda::FormShow() {
    TfrmSimples::FormShow();
    MontaFiliais();
    const QDate hoje = Sessao().dtServidor.date();
    // On 14/02/2024 the period becomes 01/02/2024 to 29/02/2024: the first day plus one month is
    // 01/03, and one day less is the last day of February, leap year included.
    const QDate inicio(hoje.year(), hoje.month(), 1);
    edtDtInicio->setText(inicio.toString(QStringLiteral("dd/MM/yyyy")));
    edtDtFim->setText(inicio.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    MontaSolicitacoes();
}

void TfrmSolicitacaoPreVenda::MontaFiliais() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT F.idFilial, F.nmFilial FROM tbgFilial F JOIN segVisibilidadeFilial VF ON VF.idFilial = F.idFilial "
                            "WHERE F.idRamoDeAtividade = 2 AND VF.idUsuario = :u ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("F.nmFilial")));
    q.bind(QStringLiteral("u"), Sessao().idUsuario);
    MontaCbb(QStringLiteral("-- TODAS AS FILIAIS--"), QStringLiteral("idFilial"), QStringLiteral("nmFilial"), cbbFilial, q, true);
}

void TfrmSolicitacaoPreVenda::btnAtualizarClick() {
    if (!ValidaData(edtDtInicio->text(), true)) {
        MSG_OK(QStringLiteral("A Data Digitada Inicial é inválida!"), true);
        edtDtInicio->setFocus();
        return;
    }
    if (!ValidaData(edtDtFim->text(), true)) {
        MSG_OK(QStringLiteral("A Data Digitada Final é inválida!"), true);
        edtDtFim->setFocus();
        return;
    }
    MontaSolicitacoes();
}

void TfrmSolicitacaoPreVenda::MontaSolicitacoes() {
    const auto inicio = qrv::leDataHora(edtDtInicio->text());
    const auto fim = qrv::leDataHora(edtDtFim->text());
    LSV->clear();
    // The list is already empty at this point, so an unreadable date shows no rows instead of
    // those of the former period.
    if (!inicio || !fim) return;
    qrv::db::Query q(DM->ADOConnection1);
    q.add(QStringLiteral(
        "SELECT C.idContrato, C.dtAquisicaoJazigo, C.cdContrato, P.nmPessoa, F.nmFilial, FU.nmFuncionario, V.idVenda "
        "FROM qrvContrato C JOIN tbgPessoa P ON C.idPessoa = P.idPessoa JOIN tbgFilial F ON C.idFilial = F.idFilial "
        "JOIN segVisibilidadeFilial VF ON F.idFilial = VF.idFilial JOIN qrvVenda V ON C.idContrato = V.idContrato "
        "LEFT JOIN dbFolha.folFuncionario FU ON FU.idFuncionario = V.idFuncionario "
        "WHERE C.idStatus = :status AND VF.idUsuario = :u AND C.dtAquisicaoJazigo >= :inicio AND C.dtAquisicaoJazigo < :fim"));
    // The period is half-open: with 31/01 as the last day the bound is 01/02 at 00:00, excluded,
    // so a contract acquired on 31/01 at 18:30 still counts.
    q.bind(QStringLiteral("status"), kStatusPreVenda)
        .bind(QStringLiteral("u"), Sessao().idUsuario)
        .bind(QStringLiteral("inicio"), QDateTime(inicio->date(), QTime(0, 0)))
        .bind(QStringLiteral("fim"), QDateTime(fim->date().addDays(1), QTime(0, 0)));
    // Index 0 is the heading for all branches and adds no filter. The condition has to be appended
    // before the ORDER BY below.
    if (cbbFilial->currentIndex() > 0) q.add(QStringLiteral("AND C.idFilial = :filial")).bind(QStringLiteral("filial"), CbbChave(cbbFilial));
    // By the date itself (its text would order by the day of the month).
    q.add(QStringLiteral("ORDER BY C.dtAquisicaoJazigo, C.cdContrato, V.idVenda"));
    q.open();
    for (; !q.eof(); q.next()) {
        // The texts follow the column order of the tree, with idVenda last, at kColunaVenda. A
        // sale without an employee still gets a row because of the LEFT JOIN.
        auto* linha = new QTreeWidgetItem(QStringList{
            q.asDate(QStringLiteral("dtAquisicaoJazigo")).toString(QStringLiteral("dd/MM/yyyy")),
            q.asString(QStringLiteral("cdContrato")), q.asString(QStringLiteral("nmPessoa")).trimmed(),
            q.asString(QStringLiteral("nmFilial")).trimmed(), q.asString(QStringLiteral("nmFuncionario")).trimmed(),
            q.asString(QStringLiteral("idVenda"))});
        qrv::ui::defineChave(*linha, q.asInteger(QStringLiteral("idContrato")));
        LSV->addTopLevelItem(linha);
    }
}

void TfrmSolicitacaoPreVenda::btnAtenderClick() {
    QTreeWidgetItem* linha = LSV->currentItem();
    // A tree can have a current item that is not selected, so both are tested.
    if (!linha || !linha->isSelected()) {
        MSG_OK(QStringLiteral("Escolha um Contrato Pra validar as Informações!"));
        LSV->setFocus();
        return;
    }
    TfrmVisualizarArquivosPreVenda atendimento;
    // Both keys must be set before executaModal, which returns only after the attendance is
    // closed.
    atendimento.idContrato = qrv::ui::chave(*linha);
    atendimento.idVenda = linha->text(kColunaVenda).toLongLong();
    if (qrv::ui::dialogos().executaModal(atendimento) == qrv::ui::mrOk) MontaSolicitacoes();
}
