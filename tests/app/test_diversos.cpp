// List-view column sort by header clicks, the character scrambler, colours and workstation queries.
#include "app/GeralDiversos.h"
#include "platform/net/EcoIcmp.h"
#include "platform/ui/Cores.h"
#include "platform/ui/OrdenacaoDeLista.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A list view as the registers build it: caption in column 0, sub-items after it.
class ListaDeTeste {
public:
    // The cells are chosen so that sorting by value and sorting as plain text give different
    // orders. The tree owns the items created with it as parent. It is sized and shown here
    // because the simulated clicks depend on the header's geometry.
    ListaDeTeste() {
        lista.setColumnCount(3);
        lista.setHeaderLabels({"Nome", "Valor", "Data"});
        const char* linhas[][3] = {
            {"banana", "1.200,50", "02/05/2024"},
            {"Abacate", "950,00", "10/01/2023"},
            {"\xc3\x81rvore", "10", "abc"},
            {"cereja", "-3,5", "01/01/2023 10:00"},
        };
        for (auto& l : linhas)
            new QTreeWidgetItem(&lista, {QString::fromUtf8(l[0]), QString::fromUtf8(l[1]), QString::fromUtf8(l[2])});
        qrv::ui::ligaOrdenacaoPorColuna(lista);
        lista.resize(600, 300);
        lista.show();
    }

    // Presses and releases the mouse on the header of `coluna`, as the user does.
    void clicaCabecalho(int coluna) {
        QHeaderView* h = lista.header();
        // The middle of the section, in viewport coordinates: its left edge plus half its width.
        const QPoint p(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
        // The header reports a click only when the button is released on the section where it was
        // pressed, so both events are needed.
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The button argument names the one that changed; the next gives those still held,
            // which is none after the release.
            QMouseEvent e(t, p, h->viewport()->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // sendEvent delivers at once, without the event queue, so the list is already sorted
            // when this method returns.
            QApplication::sendEvent(h->viewport(), &e);
        }
    }

    // Reads the rows by their current index, so it shows the order after the last sort.
    QStringList coluna(int c) const {
        QStringList r;
        for (int i = 0; i < lista.topLevelItemCount(); ++i) r << lista.topLevelItem(i)->text(c);
        return r;
    }

    QTreeWidget lista;
};

QStringList u(std::initializer_list<const char*> textos) {
    QStringList r;
    for (const char* t : textos) r << QString::fromUtf8(t);
    return r;
}

}  // namespace

TEST(OrdenacaoDeLista, TresCliquesOrdenamAscendenteDescendenteAscendente) {
    ListaDeTeste t;
    t.lista.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Row 0 is banana only until the first click, so it has to be selected before sorting.
    t.lista.topLevelItem(0)->setSelected(true);  // "banana"
    // Case is ignored and the accented Á sorts among the A words. By character code it would come
    // after cereja.
    const auto ascendente = u({"Abacate", "\xc3\x81rvore", "banana", "cereja"});
    QStringList descendente = ascendente;
    std::reverse(descendente.begin(), descendente.end());

    t.clicaCabecalho(0);
    EXPECT_EQ(t.coluna(0), ascendente);
    t.clicaCabecalho(0);
    EXPECT_EQ(t.coluna(0), descendente);
    t.clicaCabecalho(0);
    EXPECT_EQ(t.coluna(0), ascendente);

    // Rows move whole and the selection stays on its row.
    EXPECT_EQ(t.coluna(1), u({"950,00", "10", "1.200,50", "-3,5"}));
    ASSERT_EQ(t.lista.selectedItems().size(), 1);
    EXPECT_EQ(t.lista.selectedItems().front()->text(0), "banana");
}

TEST(OrdenacaoDeLista, CadaColunaTemSuaDirecaoENumerosOrdenamPeloValor) {
    ListaDeTeste t;
    t.clicaCabecalho(0);
    t.clicaCabecalho(1);  // first click on this column: ascending, whatever column 0 did
    // As plain text, 1.200,50 would come before 10 and 950,00 would be last. By value the order is
    // -3.5, 10, 950, 1200.5.
    EXPECT_EQ(t.coluna(1), u({"-3,5", "10", "950,00", "1.200,50"}));
    t.clicaCabecalho(1);
    EXPECT_EQ(t.coluna(1), u({"1.200,50", "950,00", "10", "-3,5"}));
    t.clicaCabecalho(0);  // column 0 goes on with its own cycle: descending now
    EXPECT_EQ(t.coluna(0), u({"cereja", "banana", "\xc3\x81rvore", "Abacate"}));
}

TEST(OrdenacaoDeLista, DatasPelaDataEPalavrasComoTexto) {
    ListaDeTeste t;
    t.clicaCabecalho(2);
    // As text, 02/05/2024 would come before 10/01/2023. The cell with a time still sorts as a
    // date, and the word comes after the dates.
    EXPECT_EQ(t.coluna(2), u({"01/01/2023 10:00", "10/01/2023", "02/05/2024", "abc"}));

    using qrv::ui::comparaTextosDeColuna;
    EXPECT_LT(comparaTextosDeColuna("10/01/2023", "02/05/2024"), 0);  // as dates, not as texts
    EXPECT_LT(comparaTextosDeColuna("09:30", "10:00"), 0);
    EXPECT_LT(comparaTextosDeColuna("10/01/2023", "abc"), 0);   // a date against a word: texts
    EXPECT_EQ(comparaTextosDeColuna("2", "10"), -1);
    EXPECT_EQ(comparaTextosDeColuna("1.200,50", "950,00"), 1);
    // The point groups thousands and the comma starts the decimals, so both texts mean one
    // thousand.
    EXPECT_EQ(comparaTextosDeColuna("1.000", "1000,000"), 0);
    EXPECT_EQ(comparaTextosDeColuna("-10", "-9,5"), -1);
    // The values differ only in the second decimal, after twenty whole digits. A double holds
    // about sixteen digits and would call them equal.
    EXPECT_EQ(comparaTextosDeColuna("12345678901234567890,5", "12345678901234567890,49"), 1);  // exact
    EXPECT_EQ(comparaTextosDeColuna("BANANA", "banana"), 0);
    EXPECT_EQ(comparaTextosDeColuna("10 kg", "9 kg"), -1);  // not numbers: texts
}

TEST(Embaralhador, EncryptDecryptSTR) {
    // 0x12 is the high byte of the start key 0x1234, and 0x41 XOR 0x12 gives 0x53, the letter S.
    EXPECT_EQ(EncryptSTR("A", 0x1234, 1, 1), "S");  // 0x41 XOR 0x12
    struct Chaves { int inicio, multiplicador, soma; };
    // Negative, zero and largest int keys are included: both directions must arrive at the same
    // key for each character even at these extremes.
    const Chaves chaves[] = {{12345, 6789, 101112}, {-1, -7, 2147483647}, {0, 0, 0}, {0x7FFFFFFF, 52845, 22719}};
    const QString textos[] = {"Quorvanel2024abcXYZ", "a", "", QString::fromUtf8("Ação é válida")};
    for (const Chaves& k : chaves)
        for (const QString& t : textos) {
            const QString cifrado = EncryptSTR(t, k.inicio, k.multiplicador, k.soma);
            // One character out for each one in, accented letters and the empty text included.
            EXPECT_EQ(cifrado.size(), t.size());
            EXPECT_EQ(DecryptSTR(cifrado, k.inicio, k.multiplicador, k.soma), t) << k.inicio;
        }
    const QString cifrado = EncryptSTR("Quorvanel2024abcXYZ", 12345, 6789, 101112);
    EXPECT_NE(cifrado, "Quorvanel2024abcXYZ");
    // With the last key off by one, 101113 instead of 101112, the text must not come back.
    EXPECT_NE(DecryptSTR(cifrado, 12345, 6789, 101113), "Quorvanel2024abcXYZ");
}

TEST(Cores, IncColor) {
    struct Caso { int canal; double fator; int esperado; };
    // Each channel becomes channel * (1 + factor), kept within 0 to 255: 200 * 1.5 = 300 gives
    // 255, 200 * -0.5 = -100 gives 0, and 100 * 0.75 gives 75.
    const Caso casos[] = {
        {200, 0.5, 255}, {200, -1.5, 0}, {0, 5.0, 0}, {0, -1.0, 0}, {100, 0.5, 150}, {100, -0.25, 75},
        {3, 0.5, 4}, {1, 0.5, 2},  // halves go to the even neighbour
        {255, 0.0, 255},
    };
    for (const Caso& c : casos) {
        const QColor r = IncColor(QColor(c.canal, c.canal, c.canal), c.fator);
        EXPECT_EQ(r, QColor(c.esperado, c.esperado, c.esperado)) << c.canal << ' ' << c.fator;
    }
    // Each channel is limited on its own: 200 goes to 300 and is cut to 255, while 10 and 100
    // still grow by half.
    EXPECT_EQ(IncColor(QColor(10, 100, 200), 0.5), QColor(15, 150, 255));
}

static QImage pintaGradiente(int largura, int altura, const QColor& inicial, const QColor& final, bool horizontal) {
    QImage imagem(largura, altura, QImage::Format_RGB32);
    // No colour of the tested gradient is white, so a pixel left unpainted would fail the
    // comparison.
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    DesenhaGradiente(p, largura, altura, inicial, final, horizontal);
    return imagem;
}

TEST(Cores, DesenhaGradiente) {
    const QColor inicial(10, 200, 50), final(250, 0, 50);
    const QColor meio(130, 100, 50);  // band 128: 10 + [128*240/255], 200 - [128*200/255]
    // With false the colour changes along x. At 256 pixels wide, each column is one band, so x is
    // also the band number.
    const QImage vertical = pintaGradiente(256, 4, inicial, final, false);
    EXPECT_EQ(vertical.pixelColor(0, 0), inicial);
    EXPECT_EQ(vertical.pixelColor(255, 3), final);
    EXPECT_EQ(vertical.pixelColor(128, 2), meio);
    EXPECT_EQ(vertical.pixelColor(64, 0), vertical.pixelColor(64, 3));

    // With true the colour changes down y. The 512 rows give two rows to each of the 256 bands.
    const QImage horizontal = pintaGradiente(3, 512, inicial, final, true);
    EXPECT_EQ(horizontal.pixelColor(1, 0), inicial);
    EXPECT_EQ(horizontal.pixelColor(1, 511), final);
    EXPECT_EQ(horizontal.pixelColor(0, 256), meio);  // rows 256-257 are band 128
    EXPECT_EQ(horizontal.pixelColor(2, 257), meio);
    EXPECT_EQ(qrv::ui::corDaFaixa(255, QColor(Qt::black), QColor(Qt::white)), QColor(Qt::white));
}

TEST(Estacao, NomesDaEstacao) {
    const QString nome = GetNomeComputador();
    EXPECT_FALSE(nome.isEmpty());
    EXPECT_LE(nome.size(), 15);
    EXPECT_EQ(nome, nome.toUpper());
    EXPECT_FALSE(nome.contains('.'));
    EXPECT_FALSE(GetHostName().isEmpty());
    // The computer name is the upper-case start of the host name: a host called posto7.rede would
    // fit POSTO7.
    EXPECT_TRUE(GetHostName().toUpper().startsWith(nome));
}

TEST(Estacao, VerificaConexaoLocal) {
    // Loopback answers whenever this process may send ICMP; otherwise the answer is a plain False.
    EXPECT_EQ(VerificaConexaoLocal("127.0.0.1", 2000), qrv::net::podeEnviarIcmp(AF_INET));

    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(VerificaConexaoLocal("198.51.100.1", 300));  // documentation range: no reply
    // The .invalid ending is reserved and never resolves, so this exercises a failed name lookup.
    EXPECT_FALSE(VerificaConexaoLocal("nome-que-nao-existe.invalid", 300));
    EXPECT_FALSE(VerificaConexaoLocal("", 300));
    // Three calls with a 300 ms limit add up to about 900 ms; the bound leaves room for a slow
    // machine and still catches a call that ignores its limit.
    EXPECT_LT(relogio.elapsed(), 3000);
}

TEST(Estacao, SemPermissaoParaIcmpARespostaEFalsaSemEspera) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to drop root privileges in a child process";
    // Giving up root cannot be undone, so it happens in a child and the remaining tests keep their
    // rights.
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    // The child leaves through _exit, so it never runs the rest of the test program, and its exit
    // code carries the result: 0 for a quick False, 1 for a reply, 2 for a slow False. The group
    // is dropped before the user, since an ordinary user may no longer change it.
    if (filho == 0) {
        // An ordinary user outside net.ipv4.ping_group_range may open no ICMP socket at all.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        if (qrv::net::podeEnviarIcmp(AF_INET)) ::_exit(4);  // the system lets every user ping
        QElapsedTimer relogio;
        relogio.start();
        // The limit of 5000 ms is far above the 1000 ms allowed below, so waiting it out cannot
        // pass for an immediate refusal.
        const bool respondeu = VerificaConexaoLocal("127.0.0.1", 5000);
        ::_exit(respondeu ? 1 : relogio.elapsed() < 1000 ? 0 : 2);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    // The exit code has meaning only if the child ended normally and was not killed by a signal.
    ASSERT_TRUE(WIFEXITED(estado));
    // The skip has to be declared here in the parent, because the child can only hand back a
    // number.
    if (WEXITSTATUS(estado) == 4) GTEST_SKIP() << "ICMP is open to every user here";
    EXPECT_EQ(WEXITSTATUS(estado), 0);
}
