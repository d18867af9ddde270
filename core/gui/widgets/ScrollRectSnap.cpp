/*
 * Runs a drag through three phases: dragging, coasting and snapping. DragBegin and DragEnd bracket
 * the first; DragEnd, OnScrolling or Update then calls EndScrolling once the view is slow enough,
 * and Update moves it to the chosen page. The flags scrolling, LerpH, autoScrolling and
 * scrollStarted hold the phase, so they must change together. RefreshPoints has to run before a
 * page can be selected or snapped to.
 */
#include "core/gui/widgets/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/gui/layout/RectTransformExtensions.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace tilehop {

void ScrollRectSnap::Reflect(engine::FieldVisitor& v) {
    v.Field("screens", screens);
    v.Field("inertiaCutoffMagnitude", inertiaCutoffMagnitude);
    v.Field("scrollSpeed", scrollSpeed);
    v.Field("snapInH", snapInH);
    v.Field("scroll", scroll);
}

float ScrollRectSnap::Position() const { return scroll ? scroll->HorizontalNormalizedPosition() : 0.0f; }

engine::Vector2 ScrollRectSnap::Velocity() const { return scroll ? scroll->Velocity() : engine::Vector2{}; }

void ScrollRectSnap::Start() {
    if (!scroll) scroll = gameObject()->GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* s = scroll.Get()) {
        s->inertia = true;
        beginToken_ = s->onBeginDrag.Add([this] { DragBegin(); });
        endToken_ = s->onEndDrag.Add([this] { DragEnd(); });
        valueToken_ = s->onValueChanged.Add([this](engine::Vector2) { OnScrolling(); });
    }
    RefreshPoints();
}

void ScrollRectSnap::RefreshPoints() {
    points.clear();
    if (screens >= 2) {
        // Five screens give a step of 0.25 and the points 0, 0.25, 0.5, 0.75 and 1.
        stepSize = 1.0f / static_cast<float>(screens - 1);
        for (int i = 0; i < screens; ++i) points.push_back(static_cast<float>(i) * stepSize);
    } else if (screens == 1) {
        stepSize = 0.0f;
        points.push_back(0.0f);
    }
}

void ScrollRectSnap::OnDestroy() {
    // The handlers capture this, so they must not outlive the component on a scroll view that
    // still exists.
    if (engine::ScrollRect* s = scroll.Get()) {
        s->onBeginDrag.Remove(beginToken_);
        s->onEndDrag.Remove(endToken_);
        s->onValueChanged.Remove(valueToken_);
    }
}

void ScrollRectSnap::Update() {
    if (!scroll) return;
    if (scrollStarted && !points.empty()) ScrollingEvent.Invoke(FindNearest(Position(), points, 0, true));
    if (scrolling) return;
    if (LerpH) {
        const double now = engine::Time::TimeAsDouble();
        // A snap started at zero speed has endTime equal to startTime; taking 1 then avoids
        // dividing by zero and arrives at once.
        const double u = endTime > startTime ? std::clamp((now - startTime) / (endTime - startTime), 0.0, 1.0) : 1.0;
        const float position = startNormalizedPosition + (targetH - startNormalizedPosition) * static_cast<float>(u);
        scroll->SetHorizontalNormalizedPosition(position);
        if (std::fabs(position - targetH) < roundValue) {
            scroll->SetVelocity(engine::Vector2(1.0f, 1.0f));
            LerpH = false;
            scrollStarted = false;
            EndScrollingEvent.Invoke(target);
        }
    }
    // Starts the snap for a coast that slows down without a value change reaching OnScrolling;
    // DragEnd does nothing here until the speed is below scrollSpeed.
    if (!scrolling && !LerpH && !autoScrolling && scrollStarted) DragEnd();
}

void ScrollRectSnap::SetSelectedID(int page) {
    // Before Start has filled points, every page is out of range and the call is ignored.
    if (page < 0 || page >= static_cast<int>(points.size())) return;
    target = page;
    if (!scroll) return;
    scroll->SetVelocity(engine::Vector2(1.0f, 1.0f));
    scroll->SetHorizontalNormalizedPosition(points[static_cast<size_t>(page)]);
}

void ScrollRectSnap::DragBegin() {
    // A drag that catches a coasting view keeps the page where the first drag began, because
    // dragInit is set again only by EndScrolling.
    if (dragInit) {
        dragStartNearest = FindNearest(Position(), points, static_cast<int>(Velocity().x), true);
        dragInit = false;
    }
    StartScrollingEvent.Invoke(target);
    // Grabbing the view during a snap cancels it, and no EndScrollingEvent is sent for that snap.
    LerpH = false;
    autoScrolling = false;
    scrolling = true;
    scrollStarted = true;
}

void ScrollRectSnap::DragEnd() {
    // The comparison is strict, so scrollSpeed must be above 0 for a snap to start at all.
    if (scrollSpeed > std::fabs(Velocity().x)) EndScrolling(true);
    scrolling = false;
}

void ScrollRectSnap::OnScrolling() {
    // autoScrolling stays set from the start of a snap until the next drag, so the value changes
    // made by the snap can't start another.
    if (!autoScrolling && !LerpH && !scrolling && scrollSpeed > std::fabs(Velocity().x) && scrollStarted) {
        EndScrolling(false);
    }
}

void ScrollRectSnap::EndScrolling(bool dragEnd) {
    if (points.empty() || !scroll) {
        dragInit = true;
        return;
    }
    const engine::Vector2 velocity = Velocity();
    snapSpeed = dragEnd ? kMaxSnapSeconds : std::min(std::fabs(velocity.x) / kSnapSpeedDivisor, kMaxSnapSeconds);
    const float position = Position();
    // The cast makes a velocity x between -1 and 0 count as 0, which FindNearest treats like a
    // positive direction.
    int page = FindNearest(position, points, static_cast<int>(velocity.x), dragEnd);
    // Both callers require |velocity.x| below scrollSpeed, so for a purely horizontal fling the
    // cutoff must be lower than scrollSpeed to matter. With cutoff 100, a velocity x of -200 and a
    // drag from page 1 that still finds page 1, the result is page 2.
    if (page == dragStartNearest &&
        velocity.x * velocity.x + velocity.y * velocity.y > inertiaCutoffMagnitude * inertiaCutoffMagnitude) {
        // A velocity x of 0..1 is no fling: the pager leaves (1, 1) after every snap.
        if (velocity.x < 0.0f) {
            page = dragStartNearest + 1;
        } else if (velocity.x > 1.0f) {
            page = dragStartNearest - 1;
        }
        page = std::clamp(page, 0, static_cast<int>(points.size()) - 1);
    }
    // Beyond about 0.01 outside 0..1 no snap starts; autoScrolling stays false, so a later frame
    // tries again once the view is back in range.
    if (scroll->horizontal && snapInH && position > -10.0f * roundValue && position < 1.0f + 10.0f * roundValue) {
        LerpH = true;
        autoScrolling = true;
        targetH = points[static_cast<size_t>(page)];
        scroll->SetVelocity(engine::Vector2(1.0f, 1.0f));
        startNormalizedPosition = position;
        target = page;
        startTime = engine::Time::TimeAsDouble();
        endTime = startTime + snapSpeed;
    }
    dragInit = true;
}

int ScrollRectSnap::FindNearest(float f, const std::vector<float>& points, int horizontalDirection, bool isDragEnd) {
    float best = std::numeric_limits<float>::infinity();
    int result = 0;
    // With a single page there is no page behind or ahead.
    const float quarter = points.size() >= 2 ? std::fabs(points[1] - points[0]) / 4.0f : 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        const float d = std::fabs(points[i] - f);
        if (!(d < best)) continue;
        const bool behind = (horizontalDirection < 0) != (f - points[i] < 0.0f);
        // With points 0.25 apart, a fling with negative direction at 0.35 skips page 1, which is
        // 0.1 behind and over the 0.0625 limit, and takes page 2 although it is 0.15 away.
        if (!isDragEnd && points.size() >= 2 && behind && !(d < quarter)) continue;
        result = static_cast<int>(i);
        best = d;
    }
    return result;
}

}  // namespace tilehop
