// The burial notices a new event of a notifying type posts to the branch of the plot's contract.
#include "EventosDeTeste.h"
#include "events/NotificacaoDoEvento.h"

using qrv::eventos::DadosDaNotificacao;
using qrv::eventos::TextoDaNotificacao;

// The struct is filled by position, and the expected texts show the order: deceased, contract,
// plot, block, sector. Four of the five values carry stray blanks, which must be gone from the
// result, as must the blanks around the model itself. The second case repeats @Dias, so 61 must
// appear twice; the third has no mark and comes back unchanged.
TEST(TextoDaNotificacaoDoEvento, SubstituiCadaMarcaPelosValoresAparados) {
    const DadosDaNotificacao d{" Ana Souza ", "1234 ", " J-10", "Q7 ", "S1"};
    struct Caso {
        QString modelo;
        int dias;
        QString texto;
    } casos[] = {
        {"  Em @Dias dias vence a inumação de @Falecido (contrato @Contrato, jazigo @Jazigo, quadra @Quadra, setor @Setor). ", 31,
         "Em 31 dias vence a inumação de Ana Souza (contrato 1234, jazigo J-10, quadra Q7, setor S1)."},
        {"@Falecido: @Dias/@Dias", 61, "Ana Souza: 61/61"},
        {"Sem marcas", 1, "Sem marcas"},
    };
    for (const Caso& c : casos) EXPECT_EQ(TextoDaNotificacao(c.modelo, c.dias, d), c.texto) << c.modelo.toStdString();
}

// A notice depends on three things: the flag on the event type, the branch on the contract and the
// parameter row. SetUp arranges the first two. The row is left to each test through parametro(),
// so that a test can also save an event without it.
class NotificacaoDoEvento : public EventosDeTeste {
protected:
    void SetUp() override {
        EventosDeTeste::SetUp();
        executa("UPDATE qrvTipoEvento SET flInsereMensagemNotificaoFalecido = 1 WHERE idTipoEvento IN (1, 6)");
        // Kept to compare with the branch each notice is addressed to.
        filial = valor("SELECT idFilial FROM tbgFilial").toInt();
        executa("UPDATE qrvContrato SET idFilial = :f WHERE idContrato = :c", {{"f", filial}, {"c", contrato}});
    }
    // The real value drives the notice of type 2 and the integer the one of type 1. A null
    // QVariant leaves its column NULL, and that notice is then not posted.
    void parametro(const QVariant& real, const QVariant& inteiro) {
        executa("INSERT INTO cntParametro (idParametro, vlTexto, vlReal, vlInteger) VALUES (9314, "
                "'@Falecido: inumação há @Dias dias no jazigo @Jazigo (@Setor/@Quadra), contrato @Contrato.', :r, :i)",
                {{"r", real}, {"i", inteiro}});
    }
    struct Aviso {
        QString texto;
        int tipo;
        QDate inicio, fim;
        bool ativa;
        int filial;
        // Compares all the fields in turn, so a field added to Aviso joins the list comparisons by
        // itself.
        bool operator==(const Aviso&) const = default;
    };
    // Gives one entry per recipient row, in the order the messages were inserted. The inner join
    // drops a message without a recipient, so a missing recipient shows up as a shorter list.
    QList<Aviso> avisos() {
        QList<Aviso> r;
        qrv::db::Query q(con());
        q.setSql("SELECT M.dsMensagem, M.nnTipoMensagem, M.dtInicioCirculacao, M.dtFimCirculacao, M.flAtiva, D.idFilial, D.idUsuario, "
                 "D.idGrupo FROM tbgMensagem M JOIN tbgDestinatarioMensagem D ON D.idMensagem = M.idMensagem "
                 "WHERE M.dsTitulo = 'NOTIFICAÇÃO INUMAÇÃO' ORDER BY M.idMensagem");
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            // The notice is for the branch as a whole, so neither a user nor a group may be named.
            // This is checked at every reading.
            EXPECT_TRUE(q.isNull("idUsuario"));
            EXPECT_TRUE(q.isNull("idGrupo"));
            r << Aviso{q.asString("dsMensagem"), q.asInteger("nnTipoMensagem"), q.asDateTime("dtInicioCirculacao").date(),
                       q.asDateTime("dtFimCirculacao").date(), q.asFlag("flAtiva"), q.asInteger("idFilial")};
        }
        return r;
    }
    int filial = 0;
};

// The text counts one day more than the date offset: parameter 30 gives "31 dias" but a date 30
// days after the burial, and 60 gives "61 dias".
TEST_F(NotificacaoDoEvento, SepultamentoPostaOsDoisAvisosComSuasDatas) {
    parametro(30.0, 60);
    auto j = abre();
    novoSepultamento(*j, "José Pereira", "G2", "31/01/2026");
    ASSERT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    const QString texto31 = "José Pereira: inumação há 31 dias no jazigo J-10 (S1/Q7), contrato 1234.";
    const QString texto61 = "José Pereira: inumação há 61 dias no jazigo J-10 (S1/Q7), contrato 1234.";
    // 30 days after 31/01 is 02/03 (February of 28 days); 60 days is 01/04.
    EXPECT_EQ(avisos(), (QList<Aviso>{{texto31, 2, QDate(2026, 3, 2), QDate(2026, 3, 2), false, filial},
                                      {texto61, 1, QDate(2026, 4, 1), QDate(2026, 4, 1), false, filial}}));
    // Altering the event posts nothing more.
    j->tbtAltera->click();
    j->tbtGrava->click();
    EXPECT_EQ(avisos().size(), 2);
}

TEST_F(NotificacaoDoEvento, SoOAvisoDoNumeroDefinidoENenhumSemParametroOuParaMembro) {
    auto j = abre();
    // Without the parameter row nothing is posted.
    novoSepultamento(*j, "Ana Lima", "G1", "01/03/2026");
    // Proves that the event was saved, so the empty list below comes from the absent parameter and
    // not from a refused save.
    ASSERT_EQ(conta("qrvEvento"), 1);
    EXPECT_TRUE(avisos().isEmpty());
    // With the real value null only the notice of type 1 remains: 01/03 plus 60 days is 30/04.
    parametro(QVariant(), 60);
    novoSepultamento(*j, "Rui Lima", "G2", "01/03/2026");
    ASSERT_EQ(conta("qrvEvento"), 2);
    const auto so = avisos();
    ASSERT_EQ(so.size(), 1);
    EXPECT_EQ(so[0].tipo, 1);
    EXPECT_EQ(so[0].inicio, QDate(2026, 4, 30));
    // A body member posts none even though its type asks for notices.
    j->tbtInclui->click();
    escolheTipo(*j, "Inumação de Membro");
    edt(*j, "edtDataEvento")->setText("02/03/2026");
    edt(*j, "edtHora")->setText("10:00");
    escolheContrato(*j, 1234);
    escolheGaveta(*j, "G3");
    edt(*j, "edtNomePessoa")->setText("Pedro Dias");
    edt(*j, "edtMembro")->setText("Braço");
    j->tbtGrava->click();
    ASSERT_EQ(conta("qrvEvento"), 3) << dialogos->ultimaMensagem().toStdString();
    // The one notice still there is that of the second burial.
    EXPECT_EQ(avisos().size(), 1);
}

// The event, its notices and the drawer's occupant must be written together or not at all.
TEST_F(NotificacaoDoEvento, FalhaNoAvisoDesfazOEvento) {
    parametro(30.0, 60);
    // With the recipient table renamed the posting fails in the middle of the save, after the
    // parameter has asked for both notices.
    con().execRaw("ALTER TABLE tbgDestinatarioMensagem RENAME TO tbgDestinatarioMensagemFora");
    auto j = abre();
    novoSepultamento(*j, "José Pereira", "G2", "31/01/2026");
    con().execRaw("ALTER TABLE tbgDestinatarioMensagemFora RENAME TO tbgDestinatarioMensagem");
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Aconteceu um erro ao tentar gravar")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(conta("qrvEvento"), 0);
    EXPECT_EQ(conta("tbgMensagem"), 0);
    EXPECT_EQ(ocupante(g2), 0);
    // A failed save must leave the form in the operation it was in.
    EXPECT_EQ(j->Op, TOperacao::i);
}
