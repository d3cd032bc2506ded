/*
 * Turns the current Box2D state into plain outlines and contact points. It walks the world's
 * colliders, reads the pose of each fixture's body and appends one shape per fixture, then appends
 * the points of touching contacts. Output is added to what is already there, so a caller that
 * draws each frame clears it first.
 */
#include "engine/physics/physics_debug_draw.h"

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

Color PhysicsDebugDraw::ColorFor(BodyKind kind, bool trigger) {
    Color c;
    switch (kind) {
        case BodyKind::Static:
            c = {0.5f, 0.9f, 0.5f, 1};
            break;
        case BodyKind::Kinematic:
            c = {0.5f, 0.5f, 0.95f, 1};
            break;
        case BodyKind::Dynamic:
            c = {0.95f, 0.75f, 0.3f, 1};
            break;
        case BodyKind::Sleeping:
            c = {0.6f, 0.6f, 0.6f, 1};
            break;
    }
    // Only the alpha changes, so the hue still tells the kind of body.
    if (trigger) c.a = 0.45f;
    return c;
}

void PhysicsWorld::CollectDebugDraw(PhysicsDebugDraw& out) const {
    using Kind = PhysicsDebugDraw::BodyKind;
    for (const Collider2D* c : colliders_) {
        const Rigidbody2D* rb = c->AttachedRigidbody();
        int chains = 0;
        for (const b2Fixture* f : c->fixtures_) {
            const b2Body* b = f->GetBody();
            Kind kind = Kind::Static;
            if (rb && rb->BodyType() == RigidbodyType2D::Kinematic) kind = Kind::Kinematic;
            if (rb && rb->BodyType() == RigidbodyType2D::Dynamic) kind = Kind::Dynamic;
            // Sleeping replaces the kinematic or dynamic colour, while static bodies keep theirs
            // whatever IsAwake() says.
            if (kind != Kind::Static && !b->IsAwake()) kind = Kind::Sleeping;
            PhysicsDebugDraw::Shape shape;
            shape.kind = kind;
            shape.trigger = f->IsSensor();
            shape.layer = c->gameObject().Layer();
            shape.color = PhysicsDebugDraw::ColorFor(kind, shape.trigger);
            // The pose comes from the Box2D body and not from the transform, so the outline shows
            // where the simulation has the shape.
            const b2Transform& xf = b->GetTransform();
            switch (f->GetType()) {
                case b2Shape::e_polygon: {
                    const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
                    for (int32 i = 0; i < p->m_count; ++i)
                        shape.points.push_back(FromB2(b2Mul(xf, p->m_vertices[i])));
                    break;
                }
                case b2Shape::e_circle: {
                    const auto* s = static_cast<const b2CircleShape*>(f->GetShape());
                    shape.center = FromB2(b2Mul(xf, s->m_p));
                    shape.radius = s->m_radius;
                    shape.angle = b->GetAngle();
                    break;
                }
                // Relies on CreateFixtures() adding the two directions of a line one after the
                // other: two lines give chain fixtures 0 to 3, of which 0 and 2 are drawn. The
                // continue below leaves the whole fixture, so no empty shape is pushed.
                case b2Shape::e_chain: {
                    // Each edge line is a chain and its reverse: draw it once.
                    if (chains++ % 2 == 1) continue;
                    const auto* s = static_cast<const b2ChainShape*>(f->GetShape());
                    for (int32 i = 0; i < s->m_count; ++i)
                        shape.points.push_back(FromB2(b2Mul(xf, s->m_vertices[i])));
                    shape.closed = false;
                    break;
                }
                default:
                    continue;
            }
            out.shapes.push_back(std::move(shape));
        }
    }
    for (const b2Contact* ct = world_->GetContactList(); ct; ct = ct->GetNext()) {
        // A sensor contact can be touching without any manifold points, so there is nothing to
        // draw for it.
        if (!ct->IsTouching() || ct->GetManifold()->pointCount == 0) continue;
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        for (int32 i = 0; i < ct->GetManifold()->pointCount; ++i)
            out.contactPoints.push_back(FromB2(wm.points[i]));
    }
}

}  // namespace engine
