-- Bots ("pilotos automáticos"): they play every ship and every robot role nobody attends.
-- Their actions go through the same handling as a person's, with the same checks.
local Compartido = game:GetService("ReplicatedStorage"):WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))
local Zonas = require(Compartido:WaitForChild("Zonas"))
local Armas = require(Compartido:WaitForChild("Armas"))
local Laberinto = require(Compartido:WaitForChild("Laberinto"))
local Plataformas = require(Compartido:WaitForChild("Plataformas"))
local Mando = require(script.Parent:WaitForChild("Mando"))

local Pilotos = {}

Pilotos.nivel = Config.Bots.Nivel

local azar = Random.new()

local function reflejos()
	local n = Config.Bots.Niveles[Pilotos.nivel] or Config.Bots.Niveles[Config.Bots.Nivel]
	return n.reflejos
end

-- Next bot level, 1 → 2 → 3 → 1.
function Pilotos.siguienteNivel()
	Pilotos.nivel = Pilotos.nivel % #Config.Bots.Niveles + 1
	return Pilotos.nivel
end

local function lugarRobot(r)
	return CFrame.new(r.x, 0, r.z) * CFrame.Angles(0, r.giro, 0)
end

local function escala(r)
	return r.escala or 1
end

-- A barrel's ground position: the record's x and z, or its public object's "Lugar".
local function posBarril(b)
	if type(b.x) == "number" and type(b.z) == "number" then
		return Vector3.new(b.x, 0, b.z)
	end
	local obj = b.cfg or b.obj or b
	return obj.GetAttribute and obj:GetAttribute("Lugar") or nil
end

local function dentro(lista, x)
	for _, v in lista do
		if v == x then
			return true
		end
	end
	return false
end

-- Signed turn (-π…π) that u needs to face (x, z); forward is (-sin giro, -cos giro).
local function giroHacia(u, x, z)
	local dx, dz = x - u.x, z - u.z
	if dx * dx + dz * dz < 1e-9 then
		return 0
	end
	return (math.atan2(-dx, -dz) - u.giro + math.pi) % (2 * math.pi) - math.pi
end

local function lejos(a, x, z)
	local dx, dz = a.x - x, a.z - z
	return math.sqrt(dx * dx + dz * dz)
end

local function claseDe(u, clase)
	return if u.tipo == "zord" then (clase or "terrestre") else nil
end

-- Attack reach of a tank or zord, and whether it counts as short.
local function alcanceDe(u, clase)
	if u.tipo == "zord" then
		local c = Config.Clases[clase]
		return if c and c.ataque then c.ataque.alcance else Config.Zord.Alcance
	end
	local a = Armas.PorId[u.arma]
	return a and a.ataque.alcance or 30
end

local function alcanceEspecial(u)
	local a = Armas.PorId[u.arma]
	local r = a and a.especial.alcance or 30
	return if u.tipo == "zord" then r * Armas.Zord.alcance else r
end

-- Brain of a tank or zord, deciding every 0.2 s. `metas` are the possible targets (records
-- with x and z; `gigante` marks a giant robot), `equipo` its own side's vehicles. Writes
-- u.avance and u.lado and returns an action name or nil.
function Pilotos.unidad(u, metas, datos, ahora, dt, zona, suelo, clase, equipo)
	local m = u.piloto
	if m == nil then
		m = { espera = 0, atorado = 0, retro = 0, humor = azar:NextNumber() * 6, x = u.x, z = u.z }
		u.piloto = m
	end
	m.espera -= dt
	if m.espera > 0 then
		return nil
	end
	m.espera = 0.2
	local ref = reflejos()
	local function suerte(p)
		return azar:NextNumber() < p * ref
	end
	clase = claseDe(u, clase)
	local laberinto = Laberinto.activo and u.tipo == "tanque"

	-- 1. Target.
	local blanco, mejor = nil, math.huge
	for _, t in metas do
		if t.viva ~= false then
			local s = lejos(u, t.x, t.z)
			if suelo ~= nil and t.frente ~= nil and t.frente ~= u.frente and not u.lider then
				s += 220
			end
			if u.lider and t.lider then
				s -= 260
			end
			if laberinto and Laberinto.rumbo(u.x, u.z, t.x, t.z) == nil then
				s += 2000
			end
			if s < mejor then
				blanco, mejor = t, s
			end
		end
	end
	if blanco == nil then
		u.avance, u.lado = 0, 0
		return nil
	end

	-- 2. A leader reinforces a teammate in trouble.
	if u.lider and (u.listoApoyo or 0) <= ahora then
		for _, v in equipo or {} do
			if v ~= u and v.viva and v.vida < v.vidaMax * 0.6 and suerte(0.5) then
				return "apoyo"
			end
		end
	end

	-- 3. Through the maze's doors and tunnel.
	local dx, dz = blanco.x, blanco.z
	local paso = nil
	if laberinto then
		local wx, wz = Laberinto.rumbo(u.x, u.z, blanco.x, blanco.z)
		if wx ~= nil and (wx ~= blanco.x or wz ~= blanco.z) then
			paso = { x = wx, z = wz }
		end
	end

	-- 4. Stuck against something: back off turning to its own side.
	local movido = math.abs(u.x - m.x) + math.abs(u.z - m.z)
	m.x, m.z = u.x, u.z
	if math.abs(u.avance or 0) > 0.4 and math.abs(u.vel or 0) > 8 and movido < 1.5 and not blanco.gigante then
		m.atorado += 1
	else
		m.atorado = 0
	end
	if m.atorado >= 3 then
		m.atorado = 0
		m.retro = ahora + 0.9
	end
	if ahora < m.retro then
		u.avance = -1
		u.lado = if math.sin(m.humor) >= 0 then 1 else -1
		return nil
	end

	-- 5. Reach and weaving.
	local alcance = alcanceDe(u, clase)
	local d = lejos(u, blanco.x, blanco.z) - (if blanco.gigante then 14 else 0)
	local vaiven = math.sin(ahora * 0.9 + m.humor) * 0.35
	local aBlanco = giroHacia(u, blanco.x, blanco.z)

	-- 6. Support zords look after their team.
	if clase == "apoyo" then
		local P = Config.Clases.apoyo.Pulso
		local falta, otros, peor, fPeor = 0, 0, nil, 0.75
		for _, v in equipo or {} do
			if v.viva then
				local f = 1 - v.vida / v.vidaMax
				if lejos(u, v.x, v.z) <= P.alcance then
					falta += if v == u then f / 2 else f
					if v ~= u then
						otros += 1
					end
				end
				if v ~= u and v.vida / v.vidaMax < fPeor then
					peor, fPeor = v, v.vida / v.vidaMax
				end
			end
		end
		if falta > 0.3 and (u.listoSalto or 0) <= ahora and suerte(0.5) then
			return "salto"
		elseif d < 60 and (u.listoGuardia or 0) <= ahora and suerte(if otros > 0 then 0.2 else 0.06) then
			return "guardia"
		elseif peor and d > 40 and lejos(u, peor.x, peor.z) > 35 then
			dx, dz = peor.x, peor.z
		end
	end

	-- 7. Half of the zords go for their lane's energy zone.
	if zona ~= nil and u.tipo == "zord" and math.sin(m.humor) > 0 and d > 45 and lejos(u, zona.x, zona.z) > 14 then
		dx, dz = zona.x, zona.z
	end

	-- 8. A maze waypoint overrides the destination.
	if paso then
		dx, dz = paso.x, paso.z
	end

	-- 9. On the lava floor. "Firm ahead by d": the platform d studs ahead is firm.
	local plan = suelo and suelo.plan
	local s = if suelo then ahora - (suelo.desde or ahora) else 0
	local function firmeEn(i)
		return i ~= nil and Plataformas.Lista[i].tipo ~= "roca" and Plataformas.estado(plan, i, s) == "firme"
	end
	local function delante(dist)
		if plan == nil then
			return true
		end
		return firmeEn(Plataformas.donde(u.x - math.sin(u.giro) * dist, u.z - math.cos(u.giro) * dist))
	end
	local debajo = if plan then Plataformas.donde(u.x, u.z) else nil
	-- Toward the nearest firm platform; true when it faces it.
	local function huir(giroX, lento)
		local r = Plataformas.refugio(plan, u.x, u.z, s)
		if r == nil then
			return false
		end
		local p = Plataformas.Lista[r]
		local g = giroHacia(u, p.x, p.z)
		u.lado = math.clamp(-g * 2.5, -1, 1)
		u.avance = if math.abs(g) > giroX then lento else 1
		return math.abs(g) < 0.35
	end
	local giro = giroHacia(u, dx, dz)
	if clase == "aereo" then
		local energia = u.energia or 100
		if u.volando then
			if energia < 45 then
				if plan == nil or firmeEn(debajo) then
					if suerte(0.8) then
						return "salto"
					end
				else
					huir(1.2, 0.3)
					return nil
				end
			end
			u.lado = math.clamp(-giro * 2 + vaiven, -1, 1)
			u.avance = if d > 34 then 1 else 0.4
			if d >= 22 and d <= 62 and math.abs(aBlanco) < 0.35 and delante(50) and (u.listoGuardia or 0) <= ahora and suerte(0.35) then
				return "guardia"
			end
			if math.abs(aBlanco) < 0.55 and d <= alcance and suerte(0.7) then
				return "ataque"
			end
			return nil
		elseif energia > 70 and (u.listoSalto or 0) <= ahora and (d > 60 or (plan ~= nil and not firmeEn(debajo))) and suerte(0.35) then
			return "salto"
		end
	end
	if plan then
		local e, queda = "lava", 0
		if debajo then
			e, queda = Plataformas.estado(plan, debajo, s)
			if Plataformas.Lista[debajo].tipo == "roca" then
				e = "lava"
			end
		end
		local calma = Plataformas.Aviso * math.min(0.9, 0.55 * ref + 0.15)
		if e ~= "firme" and not (e == "avisa" and queda > calma) then
			if huir(1.3, 0.25) and (e ~= "avisa" or queda < 1) and suerte(0.6) then
				if clase == "aereo" and (u.energia or 0) > 30 and (u.listoSalto or 0) <= ahora then
					return "salto"
				elseif clase == "terrestre" and (u.listoSalto or 0) <= ahora and delante(62) then
					return "salto"
				end
				return "impulso"
			end
			return nil
		end
		-- On firm ground: the next platform of a firm path, or wait in the middle.
		local meta = Plataformas.donde(dx, dz) or Plataformas.refugio(plan, dx, dz, s)
		local siguiente = Plataformas.camino(plan, debajo, meta, s)
		if siguiente and siguiente ~= debajo then
			local p = Plataformas.Lista[siguiente]
			dx, dz = p.x, p.z
		elseif siguiente == nil then
			local p = Plataformas.Lista[debajo]
			if lejos(u, p.x, p.z) > 14 then
				dx, dz = p.x, p.z
			else
				dx, dz = blanco.x, blanco.z
				giro = giroHacia(u, dx, dz)
				u.lado = math.clamp(-giro * 1.8, -1, 1)
				u.avance = 0
				if math.abs(aBlanco) < 0.5 and d <= alcance and suerte(0.6) then
					return "ataque"
				end
				return nil
			end
		end
		giro = giroHacia(u, dx, dz)
	end

	-- 10. Steering and throttle.
	u.lado = math.clamp(-giro * 1.8 + vaiven, -1, 1)
	local corto = u.tipo == "zord" and clase == "terrestre" or alcance < 50
	local avance
	if corto then
		avance = if d > alcance * 0.7 then 1 else 0.1
	elseif d > alcance * 0.6 then
		avance = 1
	elseif d < alcance * 0.3 then
		avance = -0.7
	else
		avance = 0.45
	end
	if math.abs(giro) > 1.4 then
		avance *= 0.4
	end
	if avance > 0 and not delante(20) then
		avance = if math.abs(giro) > 0.3 then 0.1 else 0
	end
	u.avance = avance

	-- 11. Actions, the first that applies.
	local terrestre = clase == "terrestre"
	if (terrestre and d < 45 and suerte(0.04)) or (clase == "aereo" and d < 38 and suerte(0.12)) then
		return "guardia"
	end
	if terrestre and d >= 25 and d <= 68 and math.abs(aBlanco) < 0.35 and delante(62) and suerte(0.1) then
		return "salto"
	end
	if d < alcanceEspecial(u) * 0.8 and math.abs(aBlanco) < 0.6 and (u.listoEspecial or 0) <= ahora and suerte(0.12) then
		return "especial"
	end
	local pAtaque = if u.tipo == "zord" then 0.6 elseif alcance < 50 then 0.5 else 0.3
	if math.abs(aBlanco) < 0.5 and d <= alcance and suerte(pAtaque) then
		return "ataque"
	end
	if delante(70) and (suerte(0.02) or (corto and d >= 35 and d <= 75 and math.abs(aBlanco) < 0.2 and suerte(0.12))) then
		return "impulso"
	end
	return nil
end

-- Ship bot in the final fight. Returns an action name and, for shots and barrel drops, an aim point.
function Pilotos.nave(u, robot, rivales, barriles, ahora, dt, propio)
	local m = u.piloto
	if m == nil then
		m = { espera = 0, cambia = 0 }
		u.piloto = m
	end
	m.espera -= dt
	if m.espera > 0 then
		return nil
	end
	m.espera = 0.2
	local ref = reflejos()
	barriles = barriles or {}
	local s = escala(robot)
	local lugar = lugarRobot(robot)
	local yo = Vector3.new(u.x, u.y or 0, u.z)

	-- 1. Plan.
	local perdioBarril = m.barril ~= nil and (not dentro(barriles, m.barril) or u.carga)
	local presaMuerta = m.presa ~= nil and not m.presa.viva
	if ahora >= m.cambia or presaMuerta or perdioBarril then
		m.cambia = ahora + 4 + azar:NextNumber() * 3
		m.zona = Zonas.Lista[azar:NextInteger(1, #Zonas.Lista)]
		m.forma = azar:NextInteger(1, 2)
		m.presa, m.barril, m.punto = nil, nil, nil
		local liderRival = nil
		local naves = {}
		for _, v in rivales do
			if v.viva then
				if v.lider and v.tipo == "caza" then
					liderRival = v
				end
				if v.tipo == "caza" then
					table.insert(naves, v)
				end
			end
		end
		if u.lider and liderRival and azar:NextNumber() < 0.7 then
			m.presa = liderRival
		elseif not u.carga and #barriles > 0 and azar:NextNumber() < 0.3 then
			m.barril = barriles[azar:NextInteger(1, #barriles)]
		elseif #naves > 0 and azar:NextNumber() < 0.6 then
			m.presa = naves[azar:NextInteger(1, #naves)]
		end
	end

	-- 2. Destination.
	local destino
	local barril = m.barril and posBarril(m.barril)
	if m.punto then
		destino = m.punto
	elseif barril then
		destino = Vector3.new(barril.X, 16, barril.Z)
	elseif m.presa then
		local p = m.presa
		destino = Vector3.new(p.x, p.tipo == "caza" and (p.y or 10) or 10, p.z)
	else
		destino = Zonas.centro(lugar, s, m.zona, m.forma)
	end
	local pasada = m.punto == nil and barril == nil and m.presa == nil
	if m.punto then
		if vector.magnitude(destino - yo) < 30 then
			m.cambia = ahora
		end
	elseif barril == nil and vector.magnitude(destino - yo) < 48 then
		local a = azar:NextNumber() * math.pi * 2
		m.punto = Vector3.new(robot.x + math.cos(a) * 120, 35 + azar:NextNumber() * 95, robot.z + math.sin(a) * 120)
		m.cambia = ahora + 3
	end

	-- 4. The leader's ship goes home to repair its robot.
	local accion = nil
	if propio and (u.listoApoyo or 0) <= ahora then
		local averiada = false
		for _, nivel in propio.partes or {} do
			if nivel < 70 then
				averiada = true
			end
		end
		if averiada or propio.vida < propio.vidaMax * 0.85 then
			local casa = Vector3.new(propio.x, 0, propio.z)
			local plano = Vector3.new(u.x, 0, u.z)
			if vector.magnitude(casa - plano) <= Config.Lider.Nave.alcance * 0.9 then
				accion = "apoyo"
			else
				destino = Vector3.new(propio.x, 90 * escala(propio), propio.z)
			end
		end
	end

	-- 3. Aim the sight at the destination, full throttle, with a sway.
	local d = destino - yo
	local plano = math.sqrt(d.X * d.X + d.Z * d.Z)
	u.miraGiro = math.atan2(-d.X, -d.Z)
	u.miraSube = math.clamp(math.atan2(d.Y, math.max(plano, 1e-3)), -Config.Caza.Inclina, Config.Caza.Inclina)
	u.avance = 1
	u.lado = math.sin(ahora * 1.3 + (u.rol or 0)) * 0.5
	if accion then
		return accion
	end

	-- 5. Actions.
	if (u.vida or 0) < 45 and azar:NextNumber() < 0.15 * ref then
		return "guardia"
	end
	local distancia = vector.magnitude(d)
	local buscando = m.punto ~= nil or barril ~= nil
	if not buscando and distancia > 1e-3 then
		local giro, sube = u.giro or 0, u.sube or 0
		local frente = Vector3.new(-math.sin(giro) * math.cos(sube), math.sin(sube), -math.cos(giro) * math.cos(sube))
		if frente:Dot(d / distancia) > 0.93 and distancia <= Config.Caza.Alcance * 0.75 then
			local error = (m.presa and 10 or 14) / ref / 2
			local function ruido()
				return (azar:NextNumber() * 2 - 1) * error
			end
			local x, y, z = destino.X + ruido(), destino.Y + ruido(), destino.Z + ruido()
			if u.carga and pasada and distancia <= 110 then
				return "salto", x, y, z
			end
			if azar:NextNumber() < 0.6 * ref then
				return "ataque", x, y, z
			end
		end
	end
	if (m.punto ~= nil or distancia > 120) and azar:NextNumber() < 0.12 then
		return "impulso"
	end
	if azar:NextNumber() < 0.015 * ref then
		return "especial"
	end
	return nil
end

-- The robot roles nobody plays. solo(rol) says whether a role is automatic now; pedir(nombre, rol)
-- uses an ability, loot or the decoupling.
function Pilotos.robot(robot, rival, solo, pedir, ahora, dt)
	robot.espera = (robot.espera or 0) - dt
	if robot.espera > 0 then
		return
	end
	robot.espera = 0.2
	local ref = reflejos()
	local function suerte()
		return azar:NextNumber() / ref
	end
	local function hacer(nombre, a, b)
		local accion = Mando.Acciones[nombre]
		if accion then
			accion.hacer(robot, a, b)
		end
	end
	local s = escala(robot)
	local d = Mando.distancia(robot, rival) / s
	local zelan = robot.zelan

	for _, r in Config.Roles do
		local rol = r.id
		if solo(rol) then
			if rol == "Piloto" then
				local quiere = Config.Robot.Alcance * zelan.distancia
				local avance = 0
				if d > quiere then
					avance = 0.8
				elseif d < quiere * 0.75 then
					avance = -0.6
				end
				hacer("mover", avance, math.sin(ahora * 0.5) * 0.6)
			elseif rol == "Combate" then
				local lado = azar:NextNumber() < 0.5 and "I" or "D"
				local ataque = zelan[lado]
				local tecnica = zelan.tecnica
				if d <= Config.Robot.Alcance * ataque.alcance and suerte() < 0.24 then
					hacer(lado == "I" and "golpeI" or "golpeD")
				elseif d <= tecnica.alcance * 0.85 and (robot.listaTecnica or 0) <= ahora and suerte() < 0.03 then
					hacer("tecnica")
				end
			elseif rol == "Misiles" then
				if suerte() < 0.03 then
					hacer("misiles")
				end
			elseif rol == "Escudos" then
				local activo = robot.modelo:GetAttribute("Escudo") == true
				if not activo and robot.bateria > 70 and suerte() < 0.03 then
					hacer("escudo")
				elseif activo and suerte() < 0.08 then
					hacer("escudo")
				end
			elseif rol == "Reparacion" then
				if suerte() < 0.1 then
					hacer("reparar")
				end
			elseif rol == "Sensores" then
				if Mando.con(robot, "interferido") and suerte() < 0.08 then
					hacer("escaneo")
				end
			end
			if (robot.carga and robot.carga[rol] or 0) >= 100 and suerte() < 0.025 then
				pedir("habilidad", rol)
			end
			if suerte() < 0.06 then
				pedir("agarrar", rol)
			end
			if rol == "Capitan" and suerte() < 0.04 then
				pedir("desacoplar", rol)
			end
		end
	end
end

return Pilotos
