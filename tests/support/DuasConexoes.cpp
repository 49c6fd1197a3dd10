/*
 * Runs the same work in two threads that meet at a latch. Each thread writes only its own slot of
 * the result, and both are joined before the array is returned.
 */
#include "support/DuasConexoes.h"

#include <exception>
#include <latch>
#include <thread>

namespace teste {

std::array<QString, 2> emDuasConexoes(const qrv::db::ConnectionTarget& alvo,
                                      const std::function<void(qrv::db::Connection&, int)>& trabalho) {
    std::array<QString, 2> falhas;
    std::latch largada(2);
    const auto corre = [&](int i) {
        qrv::db::Connection c;
        QString erro;
        const bool aberta = c.open(alvo, &erro);
        // Reached even when the open failed, or the other thread would wait forever.
        largada.arrive_and_wait();
        if (!aberta) {
            falhas[i] = erro;
            return;
        }
        try {
            trabalho(c, i);
        } catch (const std::exception& e) {
            falhas[i] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(corre, 0), b(corre, 1);
    a.join();
    b.join();
    return falhas;
}

}  // namespace teste
