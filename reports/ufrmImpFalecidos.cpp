/*
 * Lists the deceased of a period with their event, plot, drawer, contract and branch, and hands
 * the same rows to the printed report or to a sheet. MontaConsultas copies the ticked event types
 * and branches into members, and MontaRelatorio turns these and the other filters into the
 * conditions and bound values of one statement. FiltrosValidos has to pass first, because the
 * typed dates are converted later without another check. MontaExcel reads the rows of the query
 * that is already open, so it needs MontaConsultas to have run, and Variaveis takes the branch
 * names from that same run.
 */
#include "reports/ufrmImpFalecidos.h"

#include "ui_ufrmImpFalecidos.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "reports/ListasDeEventos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpFalecidos)

TfrmImpFalecidos::TfrmImpFalecidos(QWidget* parent)
    : TfrmRelatorioPai(parent), qryRelatorio(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmImpFalecidos>()) {
    ui->setupUi(this);
    clbFilial = ui->clbFilial;
    chkTodasFilial = ui->chkTodasFilial;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    clbTipoEvento = ui->clbTipoEvento;
    chkSelecionaTodos = ui->chkSelecionaTodos;
    cbbFuneraria = ui->cbbFuneraria;
    cmbGenero = ui->cmbGenero;
    edtaSetor = ui->edtaSetor;
    edtQuadra = ui->edtQuadra;
    chkFiltroNascimento = ui->chkFiltroNascimento;
    edtdtNDe = ui->edtdtNDe;
    edtdtNFim = ui->edtdtNFim;
    chkFilhos = ui->chkFilhos;
    rbNome = ui->rbNome;
    rbDataFalecimento = ui->rbDataFalecimento;
    btnVisualiza = ui->btnVisualiza;
    btnExcel = ui->btnExcel;
    // The order of the items matters: MontaRelatorio subtracts 1 from the index to get the value
    // compared with flMasculino, so FEMININO (1) gives 0 and MASCULINO (2) gives 1.
    cmbGenero->addItems({QStringLiteral("-- AMBOS --"), QStringLiteral("FEMININO"), QStringLiteral("MASCULINO")});
    DefineDatasPadrao(TipoDeDatas::HojeDoLogin, edtDe, edtFim);
    LigaMarcarTodos(chkTodasFilial, clbFilial);
    LigaMarcarTodos(chkSelecionaTodos, clbTipoEvento);
    LigaVisualiza(btnVisualiza);
    connect(btnExcel, &QPushButton::clicked, this, qrv::guarded([this] { btnExcelClick(); }));
    connect(chkFiltroNascimento, &QCheckBox::toggled, this, qrv::guarded([this] { chkFiltroNascimentoClick(); }));
    // The signal fires on a change of state, so this call puts the birth date fields in line with
    // the box as the window opens.
    chkFiltroNascimentoClick();
}

TfrmImpFalecidos::~TfrmImpFalecidos() = default;

void TfrmImpFalecidos::MontaFiltros() {
    MontaEvento();
    MontaFilial();
    MontaFunerariaPrestadora();
}

void TfrmImpFalecidos::MontaEvento() { qrv::relatorios::MontaTiposDeEvento(clbTipoEvento); }

void TfrmImpFalecidos::MontaFilial() { MontaFiliaisDoRamo(clbFilial); }

void TfrmImpFalecidos::MontaFunerariaPrestadora() {
    qrv::relatorios::MontaFunerariasPrestadoras(cbbFuneraria, QStringLiteral("-- TODAS AS FUNERARIAS PRESTADORAS"));
}

// Unticking the box erases both birth dates as well as disabling them, so ticking it again starts
// from empty fields. The colours are taken from the window's palette, not from the field's own,
// which lets the normal background come back after any number of clicks.
void TfrmImpFalecidos::chkFiltroNascimentoClick() {
    const bool marcado = chkFiltroNascimento->isChecked();
    for (QLineEdit* e : {edtdtNDe, edtdtNFim}) {
        if (!marcado) e->clear();
        e->setEnabled(marcado);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, marcado ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

bool TfrmImpFalecidos::FiltrosValidos() {
    if (!ValidaFiltros({DataObrigatoria(edtFim, QStringLiteral("A Data Final Digitada é inválida!")),
                        DataObrigatoria(edtDe, QStringLiteral("A Data Inicial Digitada é inválida!"))}))
        return false;
    // The birth dates are required just while their filter is ticked, the same test MontaRelatorio
    // makes before it uses them.
    if (!chkFiltroNascimento->isChecked()) return true;
    return ValidaFiltros({DataObrigatoria(edtdtNDe, QStringLiteral("A Data Nascimento Inicial é inválida!")),
                          DataObrigatoria(edtdtNFim, QStringLiteral("A Data Nascimento Final é inválida!"))});
}

void TfrmImpFalecidos::MontaConsultas() {
    idTipoEvento = ChavesClb(clbTipoEvento);
    idFilial = ChavesClb(clbFilial);
    const QStringList filiais = RetornaValoresCheckList(clbFilial, 0);
    // Entry 2 of the list tells whether the caption stands for all branches and entry 1 holds the
    // names. value() gives an empty string when the list is shorter, where an index would fail.
    nmFilial = filiais.value(2) == QLatin1String("1") ? QStringLiteral("--TODAS AS FILIAIS") : filiais.value(1);
    MontaRelatorio();
}

void TfrmImpFalecidos::MontaRelatorio() {
    const qrv::db::Dialect dialeto(qryRelatorio.connection());
    // An example of the two dates: someone who died on 30 January with an event on 2 February is
    // found in the January period if the type occupies a drawer, and in the February one if it
    // doesn't.
    CondicoesDoFiltro filtros;
    // The death date for the types that occupy a drawer, the event date for the others.
    filtros.periodo(QStringLiteral("(CASE WHEN TP.flOcupaGaveta = 1 THEN F.dtFalecimento ELSE E.dtEvento END)"), DataDoFiltro(edtDe->text()),
                    DataDoFiltro(edtFim->text()), QStringLiteral("referencia"));
    if (chkFiltroNascimento->isChecked())
        filtros.periodo(QStringLiteral("F.dtNascimento"), DataDoFiltro(edtdtNDe->text()), DataDoFiltro(edtdtNFim->text()), QStringLiteral("nascimento"));
    // For the sex both the index and the index minus 1 are passed, since index 0 (both sexes)
    // would give -1, which is neither of the two values.
    filtros.escolha(QStringLiteral("E.idFunerariaPrestadora"), cbbFuneraria, QStringLiteral("funeraria"))
        .chaves(QStringLiteral("TP.idTipoEvento"), idTipoEvento, QStringLiteral("tipo"))
        .chaves(QStringLiteral("C.idFilial"), idFilial, QStringLiteral("filial"))
        .escolha(QStringLiteral("F.flMasculino"), cmbGenero->currentIndex(), cmbGenero->currentIndex() - 1, QStringLiteral("masculino"));
    // The text and the values are copied out so that more conditions can be appended below. A
    // placeholder added to the text needs its entry in the map, under the same name.
    QString texto = filtros.texto();
    QVariantMap valores = filtros.parametros();
    // The typed block and sector are values, whatever they hold.
    if (!edtQuadra->text().isEmpty()) {
        texto += QStringLiteral(" AND J.cdQuadra = :quadra");
        valores.insert(QStringLiteral("quadra"), edtQuadra->text());
    }
    if (!edtaSetor->text().isEmpty()) {
        texto += QStringLiteral(" AND J.cdSetor = :setor");
        valores.insert(QStringLiteral("setor"), edtaSetor->text());
    }
    // Deceased with no number of children recorded drop out here too, as a comparison with null is
    // not true; without this filter they are listed with 0.
    if (chkFilhos->isChecked()) texto += QStringLiteral(" AND F.qtFilhos > 0");

    qryRelatorio.close();
    qryRelatorio.clear();
    // The plot is put together in the statement: code 12, sector A and block 3 read "Cód.: 12
    // Setor: A Quadra: 3" when flVertical is 0, and "Cód.: 12 Ala: A Bloco: 3" otherwise. The
    // dates leave the query as text.
    qryRelatorio.add(QStringLiteral("SELECT F.nmFalecido, ") + dialeto.dateText(QStringLiteral("F.dtFalecimento")) +
                     QStringLiteral(" AS dtFalecimento, F.nmCidade, R.nmReligiao, FL.nmFilial, TP.nmTipoEvento, G.cdGaveta, "
                                    "'Cód.: ' || J.cdJazigo || CASE WHEN J.flVertical = 0 THEN ' Setor: ' || J.cdSetor || ' Quadra: ' "
                                    "ELSE ' Ala: ' || J.cdSetor || ' Bloco: ' END || J.cdQuadra AS cdJazigo, C.cdContrato, ") +
                     dialeto.dateText(QStringLiteral("F.dtNascimento")) +
                     QStringLiteral(" AS dtNascimento, COALESCE(F.qtFilhos, 0) AS qtFilhos, "
                                    "CASE WHEN F.flMasculino = 1 THEN 'M' ELSE 'F' END AS Sexo, ") +
                     dialeto.dateText(QStringLiteral("E.dtEvento")) + QStringLiteral(" AS dtEvento"));
    // There is one row per event, so a deceased with two matching events is listed twice. The
    // religion is optional through its LEFT JOIN; an event without drawer, plot, contract, branch
    // or type is left out by the inner joins.
    qryRelatorio.add(QStringLiteral("FROM qrvFalecido F "
                                    "LEFT JOIN tbgReligiao R ON R.idReligiao = F.idReligiao "
                                    "JOIN qrvEvento E ON E.idFalecido = F.idFalecido "
                                    "JOIN qrvGaveta G ON G.idGaveta = E.idGaveta "
                                    "JOIN vwJazigo J ON J.idJazigo = G.idJazigo "
                                    "JOIN qrvContrato C ON C.idContrato = E.idContrato "
                                    "JOIN tbgFilial FL ON FL.idFilial = C.idFilial "
                                    "JOIN qrvTipoEvento TP ON TP.idTipoEvento = E.idTipoEvento"));
    // The constant condition lets each filter begin with AND, whichever ones are in use.
    qryRelatorio.add(QStringLiteral("WHERE 1 = 1") + texto);
    // The type comes first to keep its rows together. The death date is sorted by the table's
    // column, not by the text of the same name in the SELECT, and idEvento settles ties so that
    // the order is repeatable.
    qryRelatorio.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("TP.nmTipoEvento")) + QStringLiteral(", ") +
                     (rbDataFalecimento->isChecked() ? QStringLiteral("F.dtFalecimento") : qrv::db::nameOrder(QStringLiteral("F.nmFalecido"))) +
                     QStringLiteral(", E.idEvento"));
    qryRelatorio.bind(valores);
    AbreConsulta(qryRelatorio);
}

QList<TfrmRelatorioPai::Variavel> TfrmImpFalecidos::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()},
            {QStringLiteral("Filial"), QStringLiteral("Filial: ") + nmFilial}};
}

void TfrmImpFalecidos::btnExcelClick() {
    if (!FiltrosValidos()) return;
    // The wait window closes also when the query or the sheet fails.
    EsperaCarregando espera(QStringLiteral("Gerando Excel...\nAguarde..."));
    // The query is run again with the filters as they are now, so the sheet doesn't depend on an
    // earlier preview.
    MontaConsultas();
    MostraPlanilhaDoRelatorio(MontaExcel(), QStringLiteral("Falecidos"));
}

qrv::sheet::Planilha TfrmImpFalecidos::MontaExcel() {
    qrv::sheet::Planilha planilha;
    ConfiguraPlanilhaExcel(planilha);
    TituloDaPlanilha(planilha, QStringLiteral("Lista de Falecidos"),
                     QStringLiteral("Falecidos Entre: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text());
    CabecalhoDaPlanilha(planilha, 4,
                        {QStringLiteral("Contrato"), QStringLiteral("Filial"), QStringLiteral("Falecido"), QStringLiteral("Nascimento"),
                         QStringLiteral("Falecimento"), QStringLiteral("Sexo"), QStringLiteral("Filhos"), QStringLiteral("Religião"),
                         QStringLiteral("Jazigo"), QStringLiteral("Gaveta"), QStringLiteral("Filial"), QStringLiteral("Evento")});
    using K = ColunaDaPlanilha;
    // Headings, types and fields are matched by position: a new column has to go in the same place
    // in all three lists. The dates are marked as text because the query has already formatted
    // them.
    const QList<ColunaDaPlanilha> tipos{K::Valor, K::Valor, K::Valor, K::Texto, K::Texto, K::Valor,
                                        K::Valor, K::Valor, K::Valor, K::Valor, K::Valor, K::Valor};
    const QStringList campos{QStringLiteral("cdContrato"), QStringLiteral("nmFilial"),      QStringLiteral("nmFalecido"),
                             QStringLiteral("dtNascimento"), QStringLiteral("dtFalecimento"), QStringLiteral("Sexo"),
                             QStringLiteral("qtFilhos"),   QStringLiteral("nmReligiao"),    QStringLiteral("cdJazigo"),
                             QStringLiteral("cdGaveta"),   QStringLiteral("nmFilial"),      QStringLiteral("nmTipoEvento")};
    int linha = 5;
    // The loop moves the cursor of the shared query, so its position is kept here and restored
    // after the last row.
    const int atual = qryRelatorio.recNo();
    for (qryRelatorio.first(); !qryRelatorio.eof(); qryRelatorio.next()) {
        QVariantList valores;
        for (const QString& c : campos) valores << qryRelatorio.asString(c).trimmed();
        LinhaDaPlanilha(planilha, linha++, valores, tipos);
    }
    qryRelatorio.moveTo(atual);
    planilha.ajustaLarguraDasColunas();
    return planilha;
}
