// The event register's pickers: the drawers of the plot by the event type, the deceased and members
// buried under the contract (and the origin contract), and the funeral home's service orders.
#include "EventosDeTeste.h"
#include "events/ListasDoEvento.h"
#include "events/ufrmLocalizaOS.h"
#include "platform/db/NameSearch.h"
#include "records/tbgPessoa.h"

#include <QTableView>

// Opens each picker dialog directly, without the register around it: a test writes rows to the
// database, sets the dialog's public fields, calls show() and reads the result from the widgets.
// The drawer and deceased lists are checked right after show(), so their rows and fields have to
// be in place before it. Those two pickers are then answered through their OK button, the order
// search through its key handler. Refusals are read from `dialogos`, which keeps the messages
// shown until it is cleared.
class SeletoresDeEvento : public EventosDeTeste {
protected:
    // Joins the first three columns of each row in list order, so one comparison covers both
    // content and order. A free drawer has an empty middle part, as in "G3||NÃO"; the third part
    // is SIM for the drawer that holds only a body member.
    QStringList gavetasListadas(TfrmGavetasContrato& g) {
        QStringList linhas;
        for (int i = 0; i < g.lstGavetas->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = g.lstGavetas->topLevelItem(i);
            linhas << it->text(0) + "|" + it->text(1) + "|" + it->text(2);
        }
        return linhas;
    }
    // Shared by the burials of these tests, so the order of a list cannot come from their dates.
    const QDateTime quando{QDate(2026, 3, 1), QTime(9, 0)};
};

TEST_F(SeletoresDeEvento, GavetasDoJazigoPeloTipoDoEvento) {
    sepultamento("Ana Souza", g1, quando);
    // A drawer holding only a body member.
    const int membro = insere("INSERT INTO qrvMembroCorpo (nmPessoa, nmMembros) VALUES ('Rui Costa', 'Braço') RETURNING idMembroCorpo", {});
    // Written straight to the drawer, without an event: G2 counts as occupied through
    // idMembroCorpo alone.
    executa("UPDATE qrvGaveta SET idMembroCorpo = :m WHERE idGaveta = :g", {{"m", membro}, {"g", g2}});
    struct Caso {
        int tipo;
        QStringList linhas;
        QString escolha;
        QString recusa;  // the message of OK on `escolha`, empty when accepted
    } casos[] = {
        // Registers and occupies: only free drawers.
        {1, {"G3||NÃO"}, "G3", ""},
        {6, {"G3||NÃO"}, "G3", ""},
        // Occupies without registering: every drawer, an occupied one refused.
        {3, {"G1|Ana Souza|NÃO", "G2|Rui Costa|SIM", "G3||NÃO"}, "G2", "Escolha uma Gaveta Desocupada!"},
        {3, {"G1|Ana Souza|NÃO", "G2|Rui Costa|SIM", "G3||NÃO"}, "G3", ""},
        // Neither: every drawer, any may be taken.
        {2, {"G1|Ana Souza|NÃO", "G2|Rui Costa|SIM", "G3||NÃO"}, "G1", ""},
        {7, {"G1|Ana Souza|NÃO", "G2|Rui Costa|SIM", "G3||NÃO"}, "G2", ""},
        // No row chosen.
        {1, {"G3||NÃO"}, "", "Escolha uma Gaveta!"},
    };
    // A new dialog for each case, so no selection or result carries over. With type 3, choosing G2
    // is refused and the result stays other than mrOk, while choosing G3 ends with mrOk and
    // CodigoEscolhido() returns "G3".
    for (const Caso& c : casos) {
        TfrmGavetasContrato g;
        g.idJazig = jazigo;
        g.idTipoEvento = c.tipo;
        g.cdContrato = "1234";
        g.show();
        EXPECT_EQ(gavetasListadas(g), c.linhas) << c.tipo;
        EXPECT_EQ(g.lblTitulo->text(), "Gavetas do Contrato: 1234");
        EXPECT_EQ(g.windowTitle(), "Jazigo Horizontal");
        // Entering the list selected its first row; the clerk may leave it without a selection.
        g.lstGavetas->clearSelection();
        // An empty choice matches no drawer code, so nothing is selected again. In Qt
        // clearSelection() leaves the current item in place, so OK has to judge by the selection
        // and not by the current row.
        for (int i = 0; i < g.lstGavetas->topLevelItemCount(); ++i)
            if (g.lstGavetas->topLevelItem(i)->text(0) == c.escolha) g.lstGavetas->setCurrentItem(g.lstGavetas->topLevelItem(i));
        // Drops the messages of earlier cases, so a refusal read below comes from this click.
        dialogos->limpa();
        g.btnOk->click();
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(g.result(), qrv::ui::mrOk) << c.tipo << " " << c.escolha.toStdString();
            EXPECT_EQ(g.CodigoEscolhido(), c.escolha);
        } else {
            EXPECT_EQ(dialogos->ultimaMensagem(), c.recusa) << c.tipo;
            EXPECT_NE(g.result(), qrv::ui::mrOk);
        }
    }
}

TEST_F(SeletoresDeEvento, JazigoVerticalNomeiaAsGavetasPelaPrimeiraPalavraDoTipo) {
    struct Caso {
        QString tipo;
        QString titulo;
        QString quarta;
    } casos[] = {{"Gaveta Vertical", "Gaveta do Contrato: 1234", "Cód. gaveta"}, {"Columbário", " do Contrato: 1234", "Cód. "}};
    // The word used is what stands before the first blank: "Gaveta Vertical" gives "Gaveta" for
    // the title and "gaveta" for the fourth header. "Columbário" has no blank, so the word is
    // empty and both texts keep only their fixed part, blank included.
    for (const Caso& c : casos) {
        executa("UPDATE qrvTipoJazigo SET nmTipoJazigo = :n, flVertical = 1 WHERE idTipoJazigo = :t", {{"n", c.tipo}, {"t", tipoJazigo}});
        TfrmGavetasContrato g;
        g.idJazig = jazigo;
        g.idTipoEvento = 1;
        g.cdContrato = "1234";
        g.show();
        EXPECT_EQ(g.lblTitulo->text(), c.titulo);
        EXPECT_EQ(g.lstGavetas->headerItem()->text(0), "Corpario");
        EXPECT_EQ(g.lstGavetas->headerItem()->text(3), c.quarta);
    }
    // A plot without drawers lists none, and OK asks for one.
    TfrmGavetasContrato vazio;
    // Type 7 leaves out no drawer, so the zero rows come from the new plot having none and not
    // from the filter for free drawers.
    vazio.idJazig = plot("J-99", valor("SELECT idQuadra FROM qrvJazigoQuadra").toInt(), tipoJazigo);
    vazio.idTipoEvento = 7;
    vazio.show();
    EXPECT_EQ(vazio.lstGavetas->topLevelItemCount(), 0);
    vazio.btnOk->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha uma Gaveta!");
}

TEST_F(SeletoresDeEvento, FalecidosDoContratoEDoContratoAuxiliar) {
    // The origin contract is on another plot, so its deceased is expected only when idContratoAUX
    // names it.
    const int origem = novoContrato(555, outroJazigo);
    sepultamento("Ana Souza", g1, quando);
    const int exumada = falecidoDoEvento(sepultamento("Bruno Lima", g2, quando));
    // Bruno was exhumed since: still listed, the list follows the burials.
    executa("UPDATE qrvGaveta SET idFalecido = NULL WHERE idGaveta = :g", {{"g", g2}});
    executa("INSERT INTO qrvFalecido (nmFalecido, nmPai) VALUES ('Célia Ramos', 'Pedro Ramos')");
    // MAX(idFalecido) is Célia, inserted just above; another insert into qrvFalecido between the
    // two statements would bury someone else.
    executa("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, idGaveta, idFalecido) "
            "VALUES (:c, 1, :d, :g, (SELECT MAX(idFalecido) FROM qrvFalecido))",
            {{"c", origem}, {"d", quando}, {"g", gOutro}});
    // An event of a type that does not occupy a drawer is not a burial.
    executa("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, idGaveta, idFalecido) VALUES (:c, 2, :d, :g, :f)",
            {{"c", contrato}, {"d", quando}, {"g", g2}, {"f", exumada}});
    // Bruno now has two events on this contract, of types 1 and 2, and is expected once. With the
    // origin contract Célia stands between Ana and Bruno, which is neither name order nor the
    // order of insertion.
    struct Caso {
        int aux;
        QStringList nomes;
    } casos[] = {{0, {"Ana Souza", "Bruno Lima"}}, {origem, {"Ana Souza", "Célia Ramos", "Bruno Lima"}}};
    for (const Caso& c : casos) {
        TfrmLocalizaFalecidoMembro f;
        f.idContrato = contrato;
        f.idContratoAUX = c.aux;
        f.flFalecido = true;
        f.show();
        QStringList nomes;
        for (int i = 0; i < f.lstGavetas->topLevelItemCount(); ++i) nomes << f.lstGavetas->topLevelItem(i)->text(0);
        EXPECT_EQ(nomes, c.nomes) << c.aux;
        EXPECT_EQ(f.lstGavetas->headerItem()->text(1), "Pai");
        // The day before `quando`, so this column does not show the burial's date.
        EXPECT_EQ(f.lstGavetas->topLevelItem(0)->text(4), "28/02/2026");
        EXPECT_EQ(f.lstGavetas->topLevelItem(0)->text(5), "G1");
        EXPECT_EQ(f.lstGavetas->topLevelItem(0)->text(6).toInt(), g1);
        // No row was chosen yet, so this is the selection made on opening: the first row, Ana. Her
        // burial is looked up as event id 1, which holds only while it is the first event
        // inserted.
        EXPECT_EQ(qrv::eventos::ChaveDaLinhaSelecionada(f.lstGavetas), falecidoDoEvento(1));
        f.lstGavetas->clearSelection();
        f.btnOk->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha uma Gaveta!");
    }
    // No body member was buried under this contract, so the list is empty even though it has two
    // deceased. The headers change with flFalecido as well.
    TfrmLocalizaFalecidoMembro m;
    m.idContrato = contrato;
    m.flFalecido = false;
    m.show();
    EXPECT_EQ(m.lstGavetas->topLevelItemCount(), 0);
    EXPECT_EQ(m.lstGavetas->headerItem()->text(1), "Membro");
    EXPECT_EQ(m.lstGavetas->headerItem()->text(3), "CPF");
}

TEST_F(SeletoresDeEvento, OrdensDeServicoPorCodigoContratoOuFalecido) {
    const int plano = insere("INSERT INTO cntContrato (cdContrato) VALUES (4321) RETURNING idContrato", {});
    // Returns the id of a new deceased person. The folded copy of the name has to be stored after
    // the insert, as it needs the id; it is what lets "joao" find "João Brandão".
    const auto pessoa = [&](const QString& nome) {
        const int id = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES (:n, 1) RETURNING idPessoa", {{"n", nome}});
        qrv::db::keepFoldedCopy(con(), qrv::registros::pessoas::kNomeDaPessoa, id);
        executa("INSERT INTO tbgPessoaFisica (idPessoa, dtFalecimento) VALUES (:p, :d)", {{"p", id}, {"d", quando}});
        return id;
    };
    executa("INSERT INTO funOS (cdOS, idContrato, idPessoaFalecida) VALUES (81, :c, :p)", {{"c", plano}, {"p", pessoa("João Brandão")}});
    // This order has no contract, yet the search by name must still find it.
    executa("INSERT INTO funOS (cdOS, idPessoaFalecida) VALUES (82, :p)", {{"p", pessoa("Joana Prado")}});
    executa("INSERT INTO funOS (cdOS, idPessoaFalecida, nmMembroCorpo) VALUES (83, :p, 'Perna')", {{"p", pessoa("Jonas Reis")}});
    // Order and contract codes match whole: "8" and "432" find nothing. Names match from their
    // start, so "jo" finds João and Joana but "Brandão" finds nobody. Orders with nmMembroCorpo
    // filled, here 83, are found only when flCadastraFalecido is false, and the others only when
    // it is true.
    struct Caso {
        bool falecido;
        int modo;
        QString texto;
        QList<int> ordens;
    } casos[] = {
        {true, 0, "81", {81}},      {true, 0, "8", {}},          {true, 1, "4321", {81}}, {true, 1, "432", {}},
        {true, 2, "jo", {81, 82}},  {true, 2, "joao", {81}},     {true, 2, "Brandão", {}},
        {false, 2, "jo", {83}},     {false, 0, "81", {}},
    };
    for (const Caso& c : casos) {
        TfrmLocalizaOS os;
        os.flCadastraFalecido = c.falecido;
        os.show();
        os.cmbLocalizaPor->setCurrentIndex(c.modo);
        os.EdtLocaliza->setText(c.texto);
        dialogos->limpa();
        // The handler is called directly, so no key event or focus is needed.
        os.EdtLocalizaKeyDown();
        QList<int> achadas;
        // Reads the dialog's own result set, so the order of the rows is compared too.
        for (os.qry.first(); !os.qry.eof(); os.qry.next()) achadas << os.qry.asInteger("OS");
        EXPECT_EQ(achadas, c.ordens) << c.modo << " " << c.texto.toStdString();
        if (c.ordens.isEmpty()) {
            EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhuma OS foi localizada!");
            EXPECT_TRUE(os.EdtLocaliza->text().isEmpty());
        }
    }
    TfrmLocalizaOS vazio;
    vazio.show();
    // Blanks count as no text and get a message of their own, different from the one for a search
    // that finds nothing.
    vazio.EdtLocaliza->setText("  ");
    vazio.EdtLocalizaKeyDown();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Digite a informação a ser pesquisada.");
}
