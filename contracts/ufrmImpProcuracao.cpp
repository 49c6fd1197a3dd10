/*
 * Builds a power of attorney for one or more contracts of the same holder and previews it with its
 * grantees. There are two ways in: Visualizar takes the grantees already stored for the contract
 * and writes nothing, while btnVisualisarClick takes those typed into lsvOutorgados and stores
 * them after the preview. Both get the contracts from ContratosEscolhidos, which reads
 * OutrosContratos, and both end in Mostra. idContrato is text and has to be set before FormShow,
 * which uses it to list the holder's contracts.
 */
#include "contracts/ufrmImpProcuracao.h"

#include "ui_ufrmImpProcuracao.h"

#include "app/CadastrosAusentes.h"
#include "app/ChavesFixas.h"
#include "app/GeralConsultas.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "records/qrvHistorico.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/StoredProc.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"

#include <QRegularExpressionValidator>

QRV_REGISTRA_JANELA(TfrmImpProcuracao)

namespace k = qrv::contratos;

namespace {

using qrv::app::kEstadoCivilNaoDefinido;
using qrv::app::kProfissaoNaoDefinida;
// This city id is left out of the choices in cmbCidade.
constexpr int kCidadeFora = 1150;
// Stored as idTipoMensagem with each grantee's message.
constexpr int kMensagemDeOutorgado = 3;
constexpr int kLarguraComContratos = 717;
constexpr int kLarguraSemContratos = 480;

// The SQL must name its columns chave and texto. When `primeiro` is given, it takes index 0 with
// key 0, ahead of the rows read. The first entry ends up selected, or none (-1) when the list is
// empty.
void preenche(QComboBox* cbb, const QString& sql, const QString& primeiro = {}) {
    cbb->clear();
    if (!primeiro.isEmpty()) cbb->addItem(primeiro, 0);
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(sql);
    q.open();
    for (; !q.eof(); q.next()) cbb->addItem(q.asString(QStringLiteral("texto")).trimmed(), q.asInteger(QStringLiteral("chave")));
    cbb->setCurrentIndex(cbb->count() > 0 ? 0 : -1);
}

}  // namespace

TfrmImpProcuracao::TfrmImpProcuracao(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpProcuracao>()) {
    ui->setupUi(this);
    EdtNmPessoa = ui->EdtNmPessoa;
    EditNacionalidade = ui->EditNacionalidade;
    cmbEstadoCivil = ui->cmbEstadoCivil;
    cmbProfissao = ui->cmbProfissao;
    EdtCdRG = ui->EdtCdRG;
    EdtCdCPF = ui->EdtCdCPF;
    EdtRua = ui->EdtRua;
    EditnnEndereco = ui->EditnnEndereco;
    edtBairro = ui->edtBairro;
    cmbCidade = ui->cmbCidade;
    lsvOutorgados = ui->lsvOutorgados;
    btnIncluiObs = ui->btnIncluiObs;
    btnExcluiObs = ui->btnExcluiObs;
    btnVisualisar = ui->btnVisualisar;
    BtnContratos = ui->BtnContratos;
    pnlContratos = ui->pnlContratos;
    clbContratos = ui->clbContratos;
    ChbMarcaDesmarca = ui->ChbMarcaDesmarca;
    // The RG takes digits only.
    EdtCdRG->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdtCdRG));
    connect(BtnContratos, &QPushButton::clicked, this, qrv::guarded([this] { BtnContratosClick(); }));
    connect(ChbMarcaDesmarca, &QCheckBox::clicked, this, qrv::guarded([this] { ChbMarcaDesmarcaClick(); }));
    connect(btnIncluiObs, &QPushButton::clicked, this, qrv::guarded([this] { btnIncluiObsClick(); }));
    connect(btnExcluiObs, &QPushButton::clicked, this, qrv::guarded([this] { btnExcluiObsClick(); }));
    connect(btnVisualisar, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualisarClick(); }));
}

TfrmImpProcuracao::~TfrmImpProcuracao() = default;

void TfrmImpProcuracao::FormShow() {
    TfrmSimples::FormShow();
    // Civil status and profession get no prompt entry, so index 0 is a real row there and the
    // checks go by key. The city list does get one, so its check goes by index.
    preenche(cmbEstadoCivil, QStringLiteral("SELECT idEstadoCivil AS chave, dsEstadoCivil AS texto FROM tbgEstadoCivil "
                                            "ORDER BY dsEstadoCivil"));
    preenche(cmbProfissao, QStringLiteral("SELECT idProfissao AS chave, nmProfissao AS texto FROM tbgProfissao "
                                          "ORDER BY nmProfissao"));
    preenche(cmbCidade,
             QStringLiteral("SELECT C.idCidade AS chave, C.nmCidade || ', ' || E.sgEstado AS texto FROM tbgCidade C "
                            "JOIN tbgEstado E ON E.idEstado = C.idEstado WHERE C.idCidade <> %1 ORDER BY C.nmCidade")
                 .arg(kCidadeFora),
             QStringLiteral("-- NÃO DEFINIDA --"));
    // Called as a toggle: it flips the panel from its present state and sets the window width to
    // match.
    BtnContratosClick();
    MontaContratos();
}

void TfrmImpProcuracao::BtnContratosClick() {
    // isVisibleTo gives the panel's own state even while the window is not on screen, where
    // isVisible would be false in either case.
    const bool mostra = !pnlContratos->isVisibleTo(this);
    pnlContratos->setVisible(mostra);
    resize(mostra ? kLarguraComContratos : kLarguraSemContratos, height());
}

void TfrmImpProcuracao::MontaContratos() {
    clbContratos->clear();
    qrv::db::Query q(DM->ADOConnection1);
    // The holder is found through the window's contract, and all contracts of that person are
    // listed. Text in idContrato that is not a number turns into 0 in the binding.
    q.setSql(QStringLiteral("SELECT C.idContrato, C.cdContrato FROM qrvContrato C "
                            "WHERE C.idPessoa = (SELECT idPessoa FROM qrvContrato WHERE idContrato = :c) ORDER BY C.cdContrato"));
    q.bind(QStringLiteral("c"), idContrato.toInt()).open();
    for (; !q.eof(); q.next()) {
        auto* item = new QListWidgetItem(q.asString(QStringLiteral("cdContrato")).trimmed(), clbContratos);
        const int chave = q.asInteger(QStringLiteral("idContrato"));
        item->setData(Qt::UserRole, chave);
        item->setCheckState(Qt::Unchecked);
        // The window's own contract is always printed.
        if (QString::number(chave) == idContrato) {
            item->setCheckState(Qt::Checked);
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        }
    }
}

void TfrmImpProcuracao::ChbMarcaDesmarcaClick() {
    for (int i = 0; i < clbContratos->count(); ++i) {
        QListWidgetItem* item = clbContratos->item(i);
        // Disabled entries are skipped, so clearing all the ticks leaves the window's own contract
        // marked.
        if (item->flags() & Qt::ItemIsEnabled) item->setCheckState(ChbMarcaDesmarca->isChecked() ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmImpProcuracao::btnIncluiObsClick() {
    const auto recusa = [](const char* texto, QWidget* campo) {
        MSG_OK(QString::fromUtf8(texto));
        campo->setFocus();
    };
    // Only the digits are kept, for the check as well as for the list: 111.222.333-44 becomes
    // 11122233344, and a text of punctuation alone counts as empty.
    const QString cpf = EdtCdCPF->text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (EdtNmPessoa->text().trimmed().isEmpty()) return recusa("Campo nome vazio!", EdtNmPessoa);
    if (EditNacionalidade->text().trimmed().isEmpty()) return recusa("Campo nacionalidade vazio!", EditNacionalidade);
    // The first entry is selected by default and may be the "not defined" row, so the key is
    // compared as well as the index.
    if (cmbEstadoCivil->currentIndex() < 0 || cmbEstadoCivil->currentData().toInt() == kEstadoCivilNaoDefinido) {
        // Nothing but "not defined" to choose: the clerk is told where civil statuses are registered.
        const bool soNaoDefinido = cmbEstadoCivil->count() == 0 ||
                                   (cmbEstadoCivil->count() == 1 && cmbEstadoCivil->itemData(0).toInt() == kEstadoCivilNaoDefinido);
        // The first argument is 0 when there is no usable civil status and 1 otherwise. A true
        // result ends the attempt here without the ordinary message below.
        if (qrv::app::AvisaCadastroAusente(soNaoDefinido ? 0 : 1, qrv::app::CadastroAusente::EstadoCivil)) {
            cmbEstadoCivil->setFocus();
            return;
        }
        return recusa("Campo estado civil não definido!", cmbEstadoCivil);
    }
    if (cmbProfissao->currentIndex() < 0 || cmbProfissao->currentData().toInt() == kProfissaoNaoDefinida)
        return recusa("Campo profissão vazio!", cmbProfissao);
    if (EdtCdRG->text().trimmed().isEmpty()) return recusa("Campo RG vazio!", EdtCdRG);
    if (cpf.isEmpty()) return recusa("Campo CPF vazio!", EdtCdCPF);
    if (EdtRua->text().trimmed().isEmpty()) return recusa("Campo rua vazio!", EdtRua);
    if (EditnnEndereco->text().trimmed().isEmpty()) return recusa("Campo nº vazio!", EditnnEndereco);
    if (edtBairro->text().trimmed().isEmpty()) return recusa("Campo bairro vazio!", edtBairro);
    if (cmbCidade->currentIndex() < 1) return recusa("Campo Cidade vazio!", cmbCidade);
    // The column order is a contract with btnVisualisarClick, which reads columns 0 to 9 back into
    // an Outorgado by position; moving one here means moving it there. Giving the tree as parent
    // both adds the row and hands over its ownership.
    new QTreeWidgetItem(lsvOutorgados, QStringList{EdtNmPessoa->text().trimmed(), EditNacionalidade->text().trimmed(),
                                                   cmbEstadoCivil->currentText(), cmbProfissao->currentText(),
                                                   EdtCdRG->text().trimmed(), cpf, EdtRua->text().trimmed(),
                                                   EditnnEndereco->text().trimmed(), edtBairro->text().trimmed(),
                                                   cmbCidade->currentText()});
    ++count;
}

void TfrmImpProcuracao::btnExcluiObsClick() {
    const auto itens = lsvOutorgados->selectedItems();
    if (itens.isEmpty()) return;
    // Deleting the item also takes it out of the tree. Only the first selected row goes, and count
    // drops by one with it.
    delete itens.first();
    --count;
}

QList<int> TfrmImpProcuracao::ContratosEscolhidos() const {
    QList<int> contratos;
    // Splits on the same ", " that btnVisualisarClick joins with: "12, 15" gives 12 and 15. With
    // nothing chosen the window's own contract is used, so the result is never empty.
    for (const QString& c : OutrosContratos.split(QStringLiteral(", "), Qt::SkipEmptyParts)) contratos << c.toInt();
    if (contratos.isEmpty()) contratos << idContrato.toInt();
    return contratos;
}

void TfrmImpProcuracao::Visualizar() {
    // The contracts may be several, but the stored grantees are those of idContrato alone.
    Mostra(k::MontaProcuracao(DM->ADOConnection1, ContratosEscolhidos(), Sessao().idFilialComputador),
           k::MontaOutorgadoContrato(DM->ADOConnection1, idContrato.toInt()));
}

void TfrmImpProcuracao::btnVisualisarClick() {
    if (lsvOutorgados->topLevelItemCount() == 0) {
        MSG_OK(QStringLiteral("Nenhum outorgado adicionado!"));
        return;
    }
    QStringList marcados;
    for (int i = 0; i < clbContratos->count(); ++i)
        if (clbContratos->item(i)->checkState() == Qt::Checked)
            marcados << QString::number(clbContratos->item(i)->data(Qt::UserRole).toInt());
    // This has to be set before ContratosEscolhidos is called below, since that method reads the
    // choice from here. It also remains as the choice for a later Visualizar.
    OutrosContratos = marcados.join(QStringLiteral(", "));
    QList<k::Outorgado> outorgados;
    for (int i = 0; i < lsvOutorgados->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* l = lsvOutorgados->topLevelItem(i);
        // Filled by position, in the column order that btnIncluiObsClick writes.
        outorgados << k::Outorgado{l->text(0), l->text(1), l->text(2), l->text(3), l->text(4),
                                   l->text(5), l->text(6), l->text(7), l->text(8), l->text(9)};
    }
    Mostra(k::MontaProcuracao(DM->ADOConnection1, ContratosEscolhidos(), Sessao().idFilialComputador),
           k::MontaOutorgado(outorgados));
    // The grantees are recorded once the document exists, all or none.
    qrv::registros::contratos::EmTransacao(DM->ADOConnection1, [&](qrv::db::Connection& con) {
        for (const k::Outorgado& o : outorgados) {
            qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvMensagemContrato2"));
            // The message is cut to its first 200 characters.
            sp.setValue(QStringLiteral("@cdMsg"), k::MensagemDoOutorgado(o).left(200));
            // Each grantee is stored under the window's contract only, even when the document
            // covers several.
            sp.setValue(QStringLiteral("@idContrato"), idContrato.toInt());
            sp.setValue(QStringLiteral("@idUsuario"), Sessao().idUsuario);
            sp.setValue(QStringLiteral("@idTipoMensagem"), kMensagemDeOutorgado);
            sp.execProc();
        }
    });
}

void TfrmImpProcuracao::Mostra(const k::DadosDoDocumento& procuracao, const k::DadosDoDocumento& outorgados) {
    frxReport.load(QStringLiteral("Procuracao.fr3"));
    frxReport.setDataSet(QStringLiteral("Procuracao"), procuracao);
    frxReport.setDataSet(QStringLiteral("Outorgado"), outorgados);
    frxReport.setVariable(QStringLiteral("Data"), qrv::dataComNomeDoMes(DataServidor().date()));
    // Image and colour follow the branch of the first row, whichever contracts were chosen. With
    // no row, branch 0 is passed on, so the first row is never read from an empty set.
    const int filial = procuracao->rowCount() > 0
                           ? procuracao->value(0, procuracao->fieldIndex(QStringLiteral("idFilial"))).toInt()
                           : 0;
    const k::VariaveisDaProcuracao v = k::VariaveisPorFilial(filial);
    frxReport.setVariable(QStringLiteral("Imagem"), v.imagem);
    frxReport.setVariable(QStringLiteral("Cor"), v.cor);
    qrv::report::showPreview(frxReport, this);
}
