#pragma once
// Shared by the tests of shipped tracks (levels and segments): the ball's move rules on a
// level's cells, and whether its end can be reached.
#include <optional>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "gameplay/level/LevelData.h"
#include "gameplay/level/Obstacle.h"

namespace tilehop {

namespace tracktest {

// The ball's moves on a level with its cells as they stand (no beats pass): a step, or what a
// tap gives (a jump up before a stair, a jump forward before a spike, and elsewhere off the
// start cell). A move dies when its path is blocked, when it lands on a spike or starts from
// one, or when nothing is below its target.
class MoveRules {
  public:
    explicit MoveRules(const LevelData& level) : level_(level) {}

    enum class Move { Step, JumpForward, JumpUp };

    Move TapAction(const Position& p) const {
        if (Obstacle::IsStair(level_, p)) return Move::JumpUp;
        if (Obstacle::IsSpike(level_, p)) return Move::JumpForward;
        return p == level_.StartPosition() ? Move::Step : Move::JumpForward;
    }

    // The cell the move lands on, none when it kills the ball.
    std::optional<Position> Apply(const Position& p, Move a) const {
        if (level_.IsEndTile(Position(p.index + 1, p.height, 0))) a = Move::Step;
        std::vector<std::pair<int, int>> offsets;
        switch (a) {
            case Move::Step: offsets = {{0, 1}, {1, 1}}; break;
            case Move::JumpForward: offsets = {{0, 1}, {1, 1}, {1, 2}, {2, 1}}; break;
            case Move::JumpUp: offsets = {{0, 1}, {1, 2}}; break;
        }
        std::vector<Position> path;
        for (auto [di, dh] : offsets) path.emplace_back(p.index + di, p.height + dh, p.layer);
        const Position& last = path.back();
        Position target(last.index, level_.GetTargetHeightForTile(last.index, last.height, 0), 0);
        path.push_back(target);
        const size_t n = path.size();
        for (size_t k = 1; k + 1 < n; ++k) {
            if (!level_.GetTile(path[k])->IsEmpty()) return std::nullopt;  // blocked
        }
        if (target.height < 0) return std::nullopt;  // falls
        if (level_.GetTile(target)->type == TileType::Spike) return std::nullopt;
        if (level_.GetTile(p)->type == TileType::Spike) return std::nullopt;
        return target;
    }

    // Whether some choice of taps brings the ball from the start to the end cell.
    bool EndReachable() const {
        std::set<Position> seen;
        std::queue<Position> open;
        open.push(level_.StartPosition());
        seen.insert(level_.StartPosition());
        while (!open.empty()) {
            Position p = open.front();
            open.pop();
            if (p == level_.EndPosition()) return true;
            for (Move a : {Move::Step, TapAction(p)}) {
                auto next = Apply(p, a);
                if (next && next->index > p.index && seen.insert(*next).second) open.push(*next);
            }
        }
        return false;
    }

  private:
    const LevelData& level_;
};

}  // namespace tracktest

}  // namespace tilehop
