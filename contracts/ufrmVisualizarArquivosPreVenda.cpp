/*
 * Loads one pre-sale contract into labels and a list of attachments, then lets the user activate
 * the contract or download a file. The keys idContrato and idVenda must be set before the window
 * is shown, because FormShow runs the queries with them. Every later action works from those same
 * keys or from the selected attachment row. A one-second timer runs independently from
 * construction and keeps its count in the label itself. Button, list and timer signals reach their
 * handlers through qrv::guarded, so exceptions a handler does not catch itself end up there.
 */
#include "contracts/ufrmVisualizarArquivosPreVenda.h"

#include "ui_ufrmVisualizarArquivosPreVenda.h"

#include "app/ConfiguracaoDaRede.h"
#include "app/GeralArquivos.h"
#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/anexos/ufrmVerArquivo.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/DownloadDaPreVenda.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Money.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmVisualizarArquivosPreVenda)

namespace {

// The columns shown, each in the label "dbt" + its name.
const char* const kColunasMostradas[] = {
    "cdContrato", "dtVenda", "nmFilial", "cdVenda", "nmItem", "nmFuncionario", "nmPlanoManutencao", "Parcelamento",
    "cdJazigo", "nnDiaVencimento", "nmPessoa", "dtNascimento", "dsEstadoCivil", "cdCPF", "cdFoneSMS", "cdTelefones",
    "cdRG", "nmReligiao", "nmProfissao", "dsApelido", "dsEmail", "nmLogradouro", "nnEndereco", "dsComplementoEndereco",
    "dsPontoRefEndereco", "nmBairro", "nmCidade", "nmLobradouroCobranca", "nnEnderecoCobranca",
    "dsComplementoEnderecoCobranca", "dsPontoRefEnderecoCobranca", "nmBairroCobranca", "nmCidadeCobranca"};

// Strips every final full stop from the message, since the format adds its own: class "X" with
// "Sem acesso..." gives "Erro: X | Mensagem: Sem acesso.".
QString textoDaFalha(const QString& classe, QString mensagem) {
    while (mensagem.endsWith(QLatin1Char('.'))) mensagem.chop(1);
    return QStringLiteral("Erro: %1 | Mensagem: %2.").arg(classe, mensagem);
}

}  // namespace

TfrmVisualizarArquivosPreVenda::TfrmVisualizarArquivosPreVenda(QWidget* parent)
    : TfrmSimples(parent), QRY(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmVisualizarArquivosPreVenda>()) {
    // setupUi creates the widgets, so it has to run before their pointers are copied and their
    // signals connected.
    ui->setupUi(this);
    lblTempo = ui->lblTempo;
    pgcDados = ui->pgcDados;
    lvAnexos = ui->lvAnexos;
    btnAtiva = ui->btnAtiva;
    btnVisualizar = ui->btnVisualizar;
    // The window is the timer's parent, so Qt deletes the timer with it and no tick can outlive
    // the window.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, qrv::guarded([this] { Timer1Timer(); }));
    // The attendance is timed from the moment the window exists.
    Timer1->start();
    connect(btnAtiva, &QPushButton::clicked, this, qrv::guarded([this] { btnAtivaClick(); }));
    connect(btnVisualizar, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizarClick(); }));
    connect(lvAnexos, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { lvAnexosDblClick(); }));
}

// Defined here, where the Ui class is complete: unique_ptr needs the full type to delete it, and
// the header only declares it.
TfrmVisualizarArquivosPreVenda::~TfrmVisualizarArquivosPreVenda() = default;

// The data is loaded here and not in the constructor, because the opener can write the keys only
// once the object exists.
void TfrmVisualizarArquivosPreVenda::FormShow() {
    TfrmSimples::FormShow();
    MontaDados();
    MontaAnexos();
    pgcDados->setCurrentIndex(0);
}

void TfrmVisualizarArquivosPreVenda::Timer1Timer() {
    // The label's text is the only store of the elapsed time. Text that does not parse as hh:mm:ss
    // restarts the count, so the next value is 00:00:01; QTime wraps, so 23:59:59 is followed by
    // 00:00:00.
    const QTime tempo = QTime::fromString(lblTempo->text(), QStringLiteral("hh:mm:ss"));
    lblTempo->setText((tempo.isValid() ? tempo : QTime(0, 0)).addSecs(1).toString(QStringLiteral("hh:mm:ss")));
}

void TfrmVisualizarArquivosPreVenda::MontaDados() {
    QRY.clear();
    // One row comes back per plot item (flJazigo = 1) of each sale of the contract, multiplied by
    // its matching plots; only the first row is shown. The plain joins make branch, holder, sale
    // and plot item mandatory: without one of them there is no row at all, while the left-joined
    // data may be missing. The instalment total is a subquery so that these repeated rows cannot
    // inflate the sum, and it leaves out excluded invoices.
    QRY.setSql(QStringLiteral(
        "SELECT C.cdContrato, C.dtAquisicaoJazigo AS dtVenda, F.nmFilial, V.cdVenda, I.nmItem, FU.nmFuncionario, "
        "PM.nmPlanoManutencao, P.nmPessoa, PF.dtNascimento, EC.dsEstadoCivil, formatarCPF(PF.cdCPF) AS cdCPF, "
        "formatarCelular(P.cdFoneSMS) AS cdFoneSMS, P.cdTelefones, PF.cdRG, R.nmReligiao, PR.nmProfissao, PF.dsApelido, "
        "P.dsEmail, (SELECT SUM(FT.vlFatura) FROM qrvFaturaVenda FV JOIN cntFatura FT ON FT.idFatura = FV.idFatura "
        "WHERE FV.idVenda = V.idVenda AND FT.flExcluida = 0) AS vlParcelamento, "
        "CASE WHEN J.idJazigo IS NULL THEN 'Não Definido' "
        "WHEN J.flVertical = 0 THEN 'Cód.: ' || J.cdJazigo || ' Setor: ' || J.cdSetor || ' Quadra: ' || J.cdQuadra "
        "ELSE 'Cód.: ' || J.cdJazigo || ' Ala: ' || J.cdSetor || ' Bloco: ' || J.cdQuadra END AS cdJazigo, "
        "C.nnDiaVencimento, E.nmLogradouro, E.nmCidade, E.nmBairro, C.nnEndereco, C.dsComplementoEndereco, "
        "C.dsPontoRefEndereco, EB.nmLogradouro AS nmLobradouroCobranca, EB.nmCidade AS nmCidadeCobranca, "
        "EB.nmBairro AS nmBairroCobranca, C.nnEnderecoCobranca, C.dsComplementoEnderecoCobranca, "
        "C.dsPontoRefEnderecoCobranca "
        "FROM qrvContrato C JOIN tbgFilial F ON F.idFilial = C.idFilial "
        "LEFT JOIN qrvPlanoManutencao PM ON PM.idPlanoManutencao = C.idPlanoManutencao "
        "LEFT JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro "
        "LEFT JOIN vwEndereco EB ON EB.idLogradouro = C.idLogradouroCobranca "
        "JOIN tbgPessoa P ON P.idPessoa = C.idPessoa LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
        "LEFT JOIN tbgProfissao PR ON PR.idProfissao = PF.idProfissao "
        "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = PF.idEstadoCivil "
        "LEFT JOIN tbgReligiao R ON R.idReligiao = PF.idReligiao "
        "JOIN qrvVenda V ON V.idContrato = C.idContrato JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda "
        "JOIN qrvItem I ON I.idItem = IV.idItem AND I.flJazigo = 1 "
        "LEFT JOIN dbFolha.folFuncionario FU ON FU.idFuncionario = V.idFuncionario "
        "LEFT JOIN vwJazigo J ON J.idContrato = C.idContrato AND J.flEmEmprestimo = 0 "
        "WHERE C.idContrato = :c "
        // The sale being attended first.
        "ORDER BY CASE WHEN V.idVenda = :v THEN 0 ELSE 1 END, V.idVenda, IV.idItemVenda"));
    QRY.bind(QStringLiteral("c"), idContrato).bind(QStringLiteral("v"), idVenda).open();
    for (const char* coluna : kColunasMostradas) {
        // Labels are found by object name, so renaming one in the form silently stops it from
        // being filled.
        auto* rotulo = findChild<QLabel*>(QStringLiteral("dbt") + QLatin1String(coluna));
        if (!rotulo) continue;
        QString texto;
        if (!QRY.isEmpty()) {
            const QString nome = QLatin1String(coluna);
            // Parcelamento is only a label name; the query returns its amount as vlParcelamento,
            // so it must be handled before the generic read by column name.
            if (nome == QLatin1String("Parcelamento"))
                texto = qrv::Money::fromVariant(QRY.value(QStringLiteral("vlParcelamento"))).toReais();
            else if (nome == QLatin1String("dtVenda") || nome == QLatin1String("dtNascimento"))
                texto = QRY.asDate(nome).toString(QStringLiteral("dd/MM/yyyy"));
            else
                texto = QRY.asString(nome).trimmed();
        }
        // Runs even without a row, so an empty result blanks the labels instead of leaving old
        // text.
        rotulo->setText(texto);
    }
}

void TfrmVisualizarArquivosPreVenda::MontaAnexos() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idArquivoContrato, dsCaminho FROM qrvArquivoContrato WHERE idContrato = :c "
                            "ORDER BY idArquivoContrato"));
    q.bind(QStringLiteral("c"), idContrato).open();
    // Cleared only after the query has opened, and before filling, so showing the window again
    // does not duplicate rows.
    lvAnexos->clear();
    for (; !q.eof(); q.next()) {
        auto* linha = new QTreeWidgetItem(QStringList{q.asString(QStringLiteral("dsCaminho")).trimmed()});
        // The row carries its file key, but the download uses the visible path in column 0, so
        // that text must stay exactly as stored apart from the trimming.
        qrv::ui::defineChave(*linha, q.asInteger(QStringLiteral("idArquivoContrato")));
        lvAnexos->addTopLevelItem(linha);
    }
}

void TfrmVisualizarArquivosPreVenda::btnAtivaClick() {
    // Only the answer 6 (Yes in the Windows dialog codes) continues.
    if (MSG_SIM_NAO(QStringLiteral("Deseja Realmente ATIVAR este Contrato?")) != 6) return;
    int retorno = 0;
    try {
        qrv::db::StoredProc SPU(DM->ADOConnection1, QStringLiteral("SPUqrvAtivacaoContrato"));
        SPU.setValue(QStringLiteral("@idContrato"), idContrato);
        SPU.setValue(QStringLiteral("@idVenda"), idVenda);
        SPU.setValue(QStringLiteral("@idUsuario"), objLocal->idUsuario);
        SPU.execProc();
        retorno = SPU.retorno();
    } catch (const std::exception&) {
        // The exception's own text is dropped; the window stays open so the user can try again.
        MSG_OK(QStringLiteral("Erro Ao Ativar Contrato!"));
        return;
    }
    // A refusal (the request already attended elsewhere) leaves the window as it is.
    if (retorno != 1) return;
    MSG_OK(QStringLiteral("Contrato ATIVADO com Sucesso!"));
    done(qrv::ui::mrOk);
}

// Works on the whole contract, so no attachment has to be selected.
void TfrmVisualizarArquivosPreVenda::btnVisualizarClick() { TfrmVerArquivo::Abre(idContrato); }

void TfrmVisualizarArquivosPreVenda::lvAnexosDblClick() {
    QTreeWidgetItem* linha = lvAnexos->currentItem();
    // Qt's current item can remain set after its selection is cleared, so both are checked.
    if (!linha || !linha->isSelected()) {
        MSG_OK(QStringLiteral("Escolha o Arquivo que Deseja Fazer o Download!"));
        return;
    }
    QString pasta;
    // Cancelling the folder choice ends without a message.
    if (!SelectDirectory(QStringLiteral("Selecione uma pasta para baixar os arquivos:"), QString(), pasta)) return;
    try {
        // Building the destination is inside the try as well, so a failure there is reported like
        // one in the transfer.
        const auto download = qrv::contratos::DestinoDoDownload(qrv::app::SiteDoGrupo(*objLocal), linha->text(0), pasta,
                                                                DataServidor());
        qrv::contratos::BaixaArquivoDaPreVenda(download);
    } catch (const qrv::contratos::FalhaNoDownload& e) {
        MSG_OK(textoDaFalha(e.classe(), QString::fromUtf8(e.what())), true);
        return;
    } catch (const qrv::net::NetError& e) {
        // This error brings no class name of its own here, so a fixed one fills the same message
        // layout.
        MSG_OK(textoDaFalha(QStringLiteral("ErroDeConfiguracao"), e.message()), true);
        return;
    }
    // Reached only when no exception was thrown, as both handlers return.
    MSG_OK(QStringLiteral("Download Concluído!"));
}
