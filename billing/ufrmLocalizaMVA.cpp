/*
 * Searches contracts, sales or agreements by contract number, person's name or sale number and
 * shows the matches in the grid. Montaqry assembles one statement in the inherited qry: a SELECT
 * chosen by the radio group, a condition chosen by the search field, and an order for contracts.
 * It then opens the query and passes MostraResultado the columns that suit the option. The same
 * option number steers all these steps, so a change to the radio group's order must be carried
 * through each of them.
 */
#include "billing/ufrmLocalizaMVA.h"

#include "ui_ufrmLocalizaMVA.h"

#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "records/tbgPessoa.h"

#include <QRadioButton>

QRV_REGISTRA_JANELA(TfrmLocalizaMVA)

TfrmLocalizaMVA::TfrmLocalizaMVA(QWidget* parent) : TfrmLocalizaNaConsulta(parent), ui(std::make_unique<Ui::TfrmLocalizaMVA>()) {
    ui->setupUi(this);
    rgQuorvanel = ui->rgQuorvanel;
    btnBtnLocaliza = ui->btnBtnLocaliza;
    // Hands the search controls and the grid to the base class; Montaqry then reads the search
    // through the inherited cmbLocalizaPor and EdtLocaliza.
    Liga(ui->CmbLocalizaPor, ui->EdtTextoLocaliza, ui->dbg);
    connect(btnBtnLocaliza, &QPushButton::clicked, this, qrv::guarded([this] { Montaqry(); }));
}

TfrmLocalizaMVA::~TfrmLocalizaMVA() = default;

int TfrmLocalizaMVA::Escolha() const {
    const auto opcoes = qrv::ui::opcoesDoGrupo(*rgQuorvanel);
    for (int i = 0; i < opcoes.size(); ++i)
        if (opcoes.at(i)->isChecked()) return i;
    // With no button checked the search falls back to contracts, option 0.
    return 0;
}

void TfrmLocalizaMVA::Montaqry() {
    const int escolha = Escolha();
    const QString busca = cmbLocalizaPor->currentText();
    const QString texto = EdtLocaliza->text();
    qry.clear();
    // The alias of the person table that the name condition filters on. It must match the alias in
    // the SELECT chosen below.
    QString pessoa = QStringLiteral("P");
    if (escolha == 0) {
        // WHERE 1 = 1 lets the later condition start with AND. The constant idVenda gives this
        // result the same two keys, idContrato and idVenda, as the other SELECTs.
        qry.add(QString::fromUtf8("SELECT C.cdContrato AS Contrato, 'Manutenção' AS Tipo, P.nmPessoa AS Pessoa, C.idContrato, "
                                  "0 AS idVenda FROM qrvContrato C JOIN tbgPessoa P ON P.idPessoa = C.idPessoa WHERE 1 = 1"));
    } else if (escolha < 3) {
        // Options 1 and 2 share this statement. The left joins keep a sale that has no contract,
        // with idContrato as 0.
        qry.add(QStringLiteral("SELECT C.cdContrato AS Contrato, 'Venda' AS Tipo, P.nmPessoa AS Pessoa, V.cdVenda AS Venda, V.idVenda, "
                               "COALESCE(C.idContrato, 0) AS idContrato FROM qrvVenda V "
                               "LEFT JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra "
                               "LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato WHERE 1 = 1"));
    } else {
        // The person shown is the contract holder, else the sale's buyer.
        pessoa = QStringLiteral("PS");
        qry.add(QStringLiteral("SELECT V.cdVenda AS Venda, C.cdContrato AS Contrato, 'Acordo' AS Tipo, A.idAcordo, "
                               "PS.nmPessoa AS Pessoa, COALESCE(A.idVenda, 0) AS idVenda, COALESCE(A.idContrato, 0) AS idContrato, "
                               "CASE WHEN PC.idPessoa IS NOT NULL THEN 1 ELSE 0 END AS flContrato FROM qrvAcordo A "
                               "LEFT JOIN qrvVenda V ON V.idVenda = A.idVenda LEFT JOIN qrvContrato C ON C.idContrato = A.idContrato "
                               "LEFT JOIN tbgPessoa PC ON PC.idPessoa = C.idPessoa "
                               "LEFT JOIN tbgPessoa PS ON PS.idPessoa = COALESCE(C.idPessoa, V.idPessoaCompra) WHERE 1 = 1"));
    }
    if (busca == QLatin1String("Contrato")) {
        // When no number can be read from the text, -1 is bound, so the query still runs and finds
        // nothing unless a contract has that code.
        qry.add(QStringLiteral("AND C.cdContrato = :numero")).bind(QStringLiteral("numero"), NumeroDigitado().value_or(-1));
    } else if (busca == QLatin1String("Titular")) {
        qry.add(QStringLiteral("AND ") + qrv::db::nameCondition(qry, qrv::db::NameColumn(qrv::registros::pessoas::kNomeDaPessoa, pessoa),
                                                                qrv::db::NameMatch::StartsWith, texto, QStringLiteral("nome")));
    } else if (escolha == 0) {
        // Contracts are read here without any sale number to compare, so this condition forces an
        // empty result.
        qry.add(QStringLiteral("AND 1 = 0"));
    } else if (escolha < 3) {
        qry.add(QStringLiteral("AND V.cdVenda = :numero")).bind(QStringLiteral("numero"), NumeroDigitado().value_or(-1));
    } else {
        // Agreements match on the start of the sale number: 12 finds 12, 120 and 1234. An empty
        // text becomes '%', which matches each agreement that has a sale number; those without one
        // drop out because NULL never satisfies LIKE.
        qry.add(QStringLiteral("AND CAST(V.cdVenda AS VARCHAR(20)) LIKE :venda")).bind(QStringLiteral("venda"), texto + QLatin1Char('%'));
    }
    if (escolha == 0) qry.add(QStringLiteral("ORDER BY C.cdContrato, ") + qrv::db::nameOrder(QStringLiteral("P.nmPessoa")));
    qry.open();
    std::vector<Coluna> colunas;
    if (escolha == 0) {
        colunas = {{"Contrato", QStringLiteral("Contrato"), 50}, {"Pessoa", QStringLiteral("Pessoa"), 200}};
    } else if (escolha < 3) {
        colunas = {{"Contrato", QStringLiteral("Contrato"), 50}, {"Pessoa", QStringLiteral("Pessoa"), 200}, {"Venda", QStringLiteral("Venda"), 60}};
    } else {
        // Of the sale and contract codes only one shows, chosen by the first row.
        const bool contrato = !qry.isEmpty() && qry.asInteger(QStringLiteral("flContrato")) == 1;
        // An empty result falls back to the Venda heading; testing isEmpty first keeps flContrato
        // from being read without a row.
        colunas = {{contrato ? "Contrato" : "Venda", contrato ? QStringLiteral("Contrato") : QStringLiteral("Venda"), 50},
                   {"Pessoa", QStringLiteral("Pessoa"), 200}};
    }
    MostraResultado(colunas, QStringLiteral("Nenhuma Registro foi localizado!"));
}
