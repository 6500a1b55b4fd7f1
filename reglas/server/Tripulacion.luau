-- A ship's crew: who sits where and who holds each role. A free role goes to a bot.
-- Only seated people are crew members; every role a person holds is freed when they stand.
local Compartido = game:GetService("ReplicatedStorage"):WaitForChild("Shared")
local Config = require(Compartido:WaitForChild("Config"))

local Tripulacion = {}
Tripulacion.__index = Tripulacion

function Tripulacion.nueva(alCambiar)
	return setmetatable({
		duenos = {}, -- role id -> person
		puestos = {}, -- person -> role id of their seat
		fuera = {}, -- person -> true while away from the seat on the leader's route
		alCambiar = alCambiar,
		fijo = false, -- every phase but "espera": the leader is tied to the seat
		dejo = nil, -- last person who released "Piloto"
	}, Tripulacion)
end

local function existe(rol)
	return type(rol) == "string" and rawget(Config.RolPorId, rol) ~= nil
end

function Tripulacion:esLider(p)
	return p ~= nil and self.puestos[p] == "Capitan"
end

function Tripulacion:atado(p)
	return self.fijo and self:esLider(p)
end

function Tripulacion:tiene(p, rol)
	return p ~= nil and self.duenos[rol] == p
end

-- The number of roles p holds.
function Tripulacion:cuantos(p)
	local n = 0
	for _, r in Config.Roles do
		if self.duenos[r.id] == p then
			n += 1
		end
	end
	return n
end

-- People seated, in the order of their seat roles (so ties are decided the same way every time).
function Tripulacion:sentados()
	local lista = {}
	for _, r in Config.Roles do
		for p, rol in self.puestos do
			if rol == r.id then
				table.insert(lista, p)
			end
		end
	end
	return lista
end

function Tripulacion:cuenta()
	local n = 0
	for _ in self.puestos do
		n += 1
	end
	return n
end

function Tripulacion:dar(rol, p)
	if self.duenos[rol] == p then
		return
	end
	self.duenos[rol] = p
	if self.alCambiar then
		self.alCambiar(rol, p)
	end
end

-- False when p could not leave the seat they were in (a tied leader): p is then not moved.
function Tripulacion:sentar(p, rol)
	if not existe(rol) then
		return false
	end
	local antes = self.puestos[p]
	if antes ~= nil and antes ~= rol then
		if not self:levantar(p) then
			return false
		end
	end
	self.puestos[p] = rol
	self:dar(rol, p)
	p:SetAttribute("Lider", rol == "Capitan")
	return true
end

function Tripulacion:levantar(p, forzar)
	if self:atado(p) and not forzar then
		return false
	end
	if self.puestos[p] ~= nil and p.Parent ~= nil then
		p:SetAttribute("Lider", nil)
	end
	self.puestos[p] = nil
	for _, r in Config.Roles do
		if self.duenos[r.id] == p then
			self:dar(r.id, nil)
		end
	end
	return true
end

function Tripulacion:tomar(p, rol)
	if not existe(rol) or self.puestos[p] == nil or self:esLider(p) or self.duenos[rol] ~= nil then
		return
	end
	self:dar(rol, p)
end

function Tripulacion:tomarLibres(p)
	for _, r in Config.Roles do
		self:tomar(p, r.id)
	end
end

function Tripulacion:soltar(p, rol)
	if not existe(rol) or self.duenos[rol] ~= p or self.puestos[p] == rol then
		return
	end
	self:dar(rol, nil)
	if rol == "Piloto" then
		self.dejo = p
	end
end

-- Makes sure one seated person who is not busy (ocupado(p) true) and not the leader moves the robot.
function Tripulacion:asegurarPiloto(ocupado)
	local mejor, mejorNota = nil, math.huge
	for _, p in self:sentados() do
		if not self:esLider(p) and not (ocupado and ocupado(p)) then
			local nota
			if self.puestos[p] == "Piloto" then
				nota = -2
			elseif self.duenos.Piloto == p then
				nota = -1
			elseif self.dejo == p then
				nota = 50
			else
				nota = 0
			end
			if nota >= 0 then
				nota += self:cuantos(p)
			end
			if nota < mejorNota then
				mejor, mejorNota = p, nota
			end
		end
	end
	if mejor ~= nil then
		self:dar("Piloto", mejor)
	end
end

-- At the fusion: spreads the free roles over the people (not the leader) who hold at least one,
-- fewest first, up to `tope` roles each. The rest stay with bots.
function Tripulacion:repartir(tope)
	local gente = {}
	for _, p in self:sentados() do
		if not self:esLider(p) and self:cuantos(p) > 0 then
			table.insert(gente, p)
		end
	end
	if #gente == 0 then
		return
	end
	for _, r in Config.Roles do
		if self.duenos[r.id] == nil then
			local elegido, menos = nil, math.huge
			for _, p in gente do
				local n = self:cuantos(p)
				if n < menos then
					elegido, menos = p, n
				end
			end
			if elegido ~= nil and menos < tope then
				self:dar(r.id, elegido)
			end
		end
	end
end

return Tripulacion
